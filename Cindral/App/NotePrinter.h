#pragma once

#include <QString>

class QTextDocument;
class QWidget;

// Prints an open note: its Markdown laid out as a document, through the
// system's print dialog or straight into a PDF file.
namespace NotePrinter {

// The note laid out for paper, without its frontmatter; the caller owns the document.
QTextDocument* layOut(const QString& title, const QString& markdown);
// Shows the print dialog and prints when the user accepts; false when cancelled.
bool printWithDialog(const QString& title, const QString& markdown, QWidget* parent);
// Writes the note as a PDF file; false when the file cannot be written.
bool printToPdf(const QString& title, const QString& markdown, const QString& pdfPath);

} // namespace NotePrinter
