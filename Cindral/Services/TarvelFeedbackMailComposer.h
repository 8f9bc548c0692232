#pragma once

#include <QString>
#include <QStringList>

// Hands a feedback e-mail to a mail client; answers whether a draft was
// handed over. The store holds one, so tests can put their own in place.
class TarvelFeedbackMailComposing {
public:
    virtual ~TarvelFeedbackMailComposing() = default;
    virtual bool compose(const QString& recipient, const QString& subject, const QString& body,
                         const QStringList& attachments) = 0;
};

// The desktop's composer: the mail client opened with the draft and the
// bundle attached. Without a client that takes attachments it answers false,
// and the store shows its mail fallback. Main thread.
class AppKitTarvelFeedbackMailComposer final : public TarvelFeedbackMailComposing {
public:
    bool compose(const QString& recipient, const QString& subject, const QString& body,
                 const QStringList& attachments) override;
};
