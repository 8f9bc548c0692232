#include "Research/ManualSourceCitekey.h"

#include "Research/ResearchCitekey.h"

namespace cindral::ManualSourceCitekey {

QString make(const QString& year, const QString& title)
{
    return u"ref"_qs + ResearchCitekey::digits(year) + ResearchCitekey::letters(title).left(10);
}

} // namespace cindral::ManualSourceCitekey
