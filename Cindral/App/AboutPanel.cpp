#include "App/AboutPanel.h"

#include "App/TarvelBuildInfo.h"

#include <QCoreApplication>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QTextBrowser>
#include <QThread>
#include <QVBoxLayout>

namespace AboutPanel {

QString creditsText(const QString& provenanceLine)
{
    static const QStringList acknowledgements = {
        QStringLiteral("Editor: CodeMirror 6 (MIT) by Marijn Haverbeke and others."),
        QStringLiteral("Math rendering: KaTeX (MIT) by Khan Academy and other contributors. KaTeX fonts licensed "
                       "under SIL OFL 1.1."),
        QStringLiteral("Diagrams: Mermaid (MIT) by Knut Sveidqvist and contributors."),
        QStringLiteral("Speech-to-text: whisper.cpp (MIT) by Georgi Gerganov and the ggml authors."),
        QStringLiteral("Markdown parsing: Swift Markdown (Apache 2.0) by Apple Inc. and the Swift project authors."),
        QStringLiteral("CommonMark parsing: cmark-gfm (Apache 2.0) by John MacFarlane and GitHub, Inc."),
        QStringLiteral("Speaker diarization: pyannote segmentation-3.0 (Plaquet and Bredin, \u201CPowerset "
                       "multi-class cross entropy loss for neural speaker diarization\u201D, Interspeech 2023) and "
                       "WeSpeaker ResNet34 (Wang et al., \u201CWespeaker: A research and production oriented speaker "
                       "embedding learning toolkit\u201D, ICASSP 2023) speaker models, with their Core ML "
                       "conversion. Licensed under CC-BY-4.0."),
        QStringLiteral("Compression: zlib (zlib license) by Jean-loup Gailly and Mark Adler."),
    };
    return QStringLiteral("Your notes, meetings, and research, together on your Mac. All in plain Markdown files "
                          "you own.\n\n")
        + QStringLiteral("Local-first by design. No account, no tracking. Nothing leaves your Mac unless you choose "
                         "to send it. Optional AI features use your own provider key or Apple Intelligence.\n\n")
        + provenanceLine + QStringLiteral("\n\nAcknowledgements\n") + acknowledgements.join(QLatin1Char('\n'));
}

Options currentOptions()
{
    return {QStringLiteral("Tarvel"), TarvelBuildInfo::currentReleaseVersion(),
            QStringLiteral("Build ") + TarvelBuildInfo::currentBuildNumber(),
            creditsText(TarvelBuildInfo::buildProvenanceLine())};
}

void presentAboutPanel(QWidget* parent)
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    static QPointer<QDialog> panel;
    if (!panel) {
        panel = new QDialog(parent);
        panel->setObjectName(QStringLiteral("TarvelAboutPanel"));
        panel->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(panel);
        auto* name = new QLabel(panel);
        name->setObjectName(QStringLiteral("aboutName"));
        QFont title = name->font();
        title.setBold(true);
        title.setPointSizeF(title.pointSizeF() * 1.4);
        name->setFont(title);
        name->setAlignment(Qt::AlignHCenter);
        auto* version = new QLabel(panel);
        version->setObjectName(QStringLiteral("aboutVersion"));
        version->setAlignment(Qt::AlignHCenter);
        version->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* credits = new QTextBrowser(panel);
        credits->setObjectName(QStringLiteral("aboutCredits"));
        credits->setFrameShape(QFrame::NoFrame);
        // Small and secondary, like the platform's credits.
        QFont small = credits->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        credits->setFont(small);
        QPalette palette = credits->palette();
        palette.setColor(QPalette::Text, palette.color(QPalette::PlaceholderText));
        palette.setColor(QPalette::Base, panel->palette().color(QPalette::Window));
        credits->setPalette(palette);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, panel);
        QObject::connect(buttons, &QDialogButtonBox::rejected, panel, &QDialog::close);
        layout->addWidget(name);
        layout->addWidget(version);
        layout->addWidget(credits, 1);
        layout->addWidget(buttons);
        panel->resize(460, 520);
    }
    const Options options = currentOptions();
    panel->setWindowTitle(QStringLiteral("About ") + options.applicationName);
    panel->findChild<QLabel*>(QStringLiteral("aboutName"))->setText(options.applicationName);
    panel->findChild<QLabel*>(QStringLiteral("aboutVersion"))
        ->setText(QStringLiteral("Version %1 (%2)").arg(options.applicationVersion, options.version));
    panel->findChild<QTextBrowser*>(QStringLiteral("aboutCredits"))->setPlainText(options.credits);
    panel->show();
    panel->raise();
    panel->activateWindow();
}

} // namespace AboutPanel
