#include "App/NotePrinter.h"

#include "Notes/FrontmatterParser.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include <memory>

namespace NotePrinter {

QTextDocument* layOut(const QString& title, const QString& markdown)
{
    auto* document = new QTextDocument;
    document->setMetaInformation(QTextDocument::DocumentTitle, title);
    // The properties block is metadata, not part of the printed page.
    document->setMarkdown(cindral::FrontmatterParser::strippingFrontmatter(markdown),
                          QTextDocument::MarkdownDialectGitHub);
    return document;
}

bool printWithDialog(const QString& title, const QString& markdown, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print \u201C") + title + QStringLiteral("\u201D"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const std::unique_ptr<QTextDocument> document(layOut(title, markdown));
    document->print(&printer);
    return true;
}

bool printToPdf(const QString& title, const QString& markdown, const QString& pdfPath)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    printer.setDocName(title);
    const std::unique_ptr<QTextDocument> document(layOut(title, markdown));
    document->print(&printer);
    return QFileInfo(pdfPath).size() > 0;
}

} // namespace NotePrinter
