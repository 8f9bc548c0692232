#include "HTML/HTMLURLPolicy.h"

namespace cindral::HTMLURLPolicy {

namespace {

QString compacted(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        const char16_t u = c.unicode();
        if (u <= 0x20 || u == 0x7F || c.isSpace() || c.category() == QChar::Other_Format)
            continue;
        out += c;
    }
    return out;
}

bool isSchemeChar(QChar c, bool first)
{
    const char16_t u = c.unicode();
    const bool alpha = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
    if (first)
        return alpha;
    return alpha || (u >= u'0' && u <= u'9') || u == u'+' || u == u'-' || u == u'.';
}

} // namespace

QString scheme(const QString& decodedValue)
{
    const QString v = compacted(decodedValue);
    const qsizetype colon = v.indexOf(u':');
    if (colon <= 0)
        return {};
    for (qsizetype i = 0; i < colon; ++i) {
        if (!isSchemeChar(v.at(i), i == 0))
            return {};
    }
    return v.left(colon).toLower();
}

bool isProtocolRelative(const QString& decodedValue)
{
    const QString v = compacted(decodedValue);
    return v.size() >= 2 && (v.at(0) == u'/' || v.at(0) == u'\\') && (v.at(1) == u'/' || v.at(1) == u'\\');
}

bool isScriptScheme(const QString& lowerScheme)
{
    return lowerScheme == u"javascript" || lowerScheme == u"vbscript" || lowerScheme == u"livescript"
        || lowerScheme == u"mocha";
}

} // namespace cindral::HTMLURLPolicy
