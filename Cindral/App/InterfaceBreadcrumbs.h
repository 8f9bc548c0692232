#pragma once

#include <QString>

// An append-only log of what the window code did, one time-stamped line per
// event, in "diagnostics/chrome-breadcrumbs.log" of the support folder and
// capped by rotating into one previous file. Recording never blocks and never
// fails towards the caller.
namespace InterfaceBreadcrumbs {

constexpr qint64 sizeCap = 262144;

// The log file; worked out once (the UI-test state folder under UI tests,
// else the application's data folder).
QString logFilePath();
// Points the log elsewhere before the first line (UI tests, tests).
void setSupportRoot(const QString& folder);

// Any thread: takes the time stamp now and appends the line in the
// background, in call order.
void record(const QString& message);
// The file append with rotation, on the calling thread.
void appendLine(const QString& line);
// Waits until every queued line is written (tests, quitting).
void flush();
// Observes activation and records the launch line; once per process.
void install();

} // namespace InterfaceBreadcrumbs
