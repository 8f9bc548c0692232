#include "Models/CaptureStatus.h"

#include <QFileInfo>

QString CaptureStatus::displayText() const
{
    switch (kind) {
    case Kind::detected:
        return QStringLiteral("Detected ") + text;
    case Kind::analyzed:
    case Kind::validation:
    case Kind::failure:
        return text;
    case Kind::captured: {
        QString path = url.isLocalFile() ? url.toLocalFile() : url.path();
        while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
            path.chop(1);
        return QStringLiteral("Updated ") + QFileInfo(path).fileName();
    }
    case Kind::idle:
        return QStringLiteral("Ready");
    }
    return QStringLiteral("Ready");
}

bool CaptureStatus::operator==(const CaptureStatus& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::captured:
        return url == other.url;
    case Kind::idle:
        return true;
    default:
        return text == other.text;
    }
}
