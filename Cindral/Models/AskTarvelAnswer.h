#pragma once

#include "Models/AIGenerationSource.h"
#include "Models/AskTarvelChoices.h"

#include "Capture/MarkdownEntry.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// One figure computed exactly by the application, not by the model, and
// shown with an answer.
struct AnswerComputation {
    QUuid id = QUuid::createUuid();
    QString label;
    QString formattedValue;
    QString formula;
    qint64 skippedNonNumericRows = 0;

    bool operator==(const AnswerComputation&) const = default;
};

// One Ask answer as the store keeps it. Equal when every field is equal.
struct AskTarvelAnswer {
    QString question;
    QString answer; // Markdown
    QList<cindral::MarkdownEntry> sources;
    QDateTime generatedAt;
    AIGenerationSource source;
    // The raw value of the intent the model declared, if any.
    std::optional<QString> declaredIntent;
    std::optional<QString> modelUsed;
    QList<AnswerComputation> computations;
    AskTarvelIntentMode intentMode = AskTarvelIntentMode::automatic;

    bool operator==(const AskTarvelAnswer&) const = default;
};
