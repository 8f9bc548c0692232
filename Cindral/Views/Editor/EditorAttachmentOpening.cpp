#include "Views/Editor/EditorAttachmentOpening.h"

#include <QFileInfo>
#include <QStringList>

namespace EditorAttachmentOpening {

bool mayRunProgram(const QString& path)
{
    static const QStringList programSuffixes = {
        QStringLiteral("sh"),       QStringLiteral("bash"),    QStringLiteral("zsh"),   QStringLiteral("fish"),
        QStringLiteral("csh"),      QStringLiteral("ksh"),     QStringLiteral("command"), QStringLiteral("tool"),
        QStringLiteral("py"),       QStringLiteral("pyw"),     QStringLiteral("pl"),    QStringLiteral("rb"),
        QStringLiteral("php"),      QStringLiteral("js"),      QStringLiteral("mjs"),   QStringLiteral("vbs"),
        QStringLiteral("ps1"),      QStringLiteral("bat"),     QStringLiteral("cmd"),   QStringLiteral("com"),
        QStringLiteral("exe"),      QStringLiteral("msi"),     QStringLiteral("scr"),   QStringLiteral("jar"),
        QStringLiteral("app"),      QStringLiteral("desktop"), QStringLiteral("appimage"), QStringLiteral("run"),
        QStringLiteral("bin"),      QStringLiteral("deb"),     QStringLiteral("rpm"),   QStringLiteral("pkg"),
        QStringLiteral("dmg"),      QStringLiteral("apk"),     QStringLiteral("scpt"),  QStringLiteral("applescript"),
        QStringLiteral("workflow"), QStringLiteral("elf"),     QStringLiteral("so"),    QStringLiteral("lua"),
        QStringLiteral("tcl"),      QStringLiteral("awk"),
    };
    const QFileInfo info(path);
    if (info.isDir())
        return false;
    if (info.isExecutable())
        return true;
    return programSuffixes.contains(info.suffix().toLower());
}

} // namespace EditorAttachmentOpening
