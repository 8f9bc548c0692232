#pragma once

#include <QString>
#include <QUrl>

// The store's one status line: what the last operation did, or what waits
// for the user.
struct CaptureStatus {
    enum class Kind { detected, analyzed, captured, validation, failure, idle };

    Kind kind = Kind::idle;
    QString text; // payload of detected, analyzed, validation and failure
    QUrl url;     // payload of captured

    static CaptureStatus detected(const QString& text) { return {Kind::detected, text, {}}; }
    static CaptureStatus analyzed(const QString& text) { return {Kind::analyzed, text, {}}; }
    static CaptureStatus captured(const QUrl& url) { return {Kind::captured, {}, url}; }
    static CaptureStatus validation(const QString& text) { return {Kind::validation, text, {}}; }
    static CaptureStatus failure(const QString& text) { return {Kind::failure, text, {}}; }
    static CaptureStatus idle() { return {}; }

    // The line the sidebar, the capture composer and the reports show.
    QString displayText() const;

    bool operator==(const CaptureStatus& other) const;
};
