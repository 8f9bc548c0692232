#pragma once

#include <QObject>
#include <QUuid>

#include <optional>

enum class DetailDestination { browse, lenses, researchMode, vaultGraph, tags, atlas, rovovezuv, exploreHub };
enum class CaptureModalDestination { quickCapture, voiceCapture };
enum class ShellInspectorDestination { askTarvel, review, rovovezuv, integrity };
enum class UtilitySheetDestination {
    exportShareOptions,
    privacyReceipts,
    feedbackReport,
    whatsNew,
    knownIssues,
    keyboardShortcuts,
    trustInfo,
    notificationDetail,
    vaultItemCreation,
    vaultRename
};

// Each presentation carries a fresh generation, so that a dismissal aimed at
// an older presentation never closes a newer one.
struct DetailPresentation {
    DetailDestination destination = DetailDestination::browse;
    QUuid generation = QUuid::createUuid();
    DetailDestination returnDestination = DetailDestination::browse;
    bool operator==(const DetailPresentation&) const = default;
};

template <typename Destination>
struct Presentation {
    Destination destination{};
    QUuid generation = QUuid::createUuid();
    bool operator==(const Presentation&) const = default;
};

using CaptureModalPresentation = Presentation<CaptureModalDestination>;
using ShellInspectorPresentation = Presentation<ShellInspectorDestination>;
using UtilitySheetPresentation = Presentation<UtilitySheetDestination>;

// The main window's routing state: the detail page, the capture modal, the
// inspector and the utility sheet. A request for a modal family whose sheet is
// up takes the current one down and stages the new one until the old sheet
// has closed. Each field notifies on its own signal, only when it changes.
// Main thread only.
class WorkspaceRouter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const DetailPresentation& detail() const { return m_detail; }
    const std::optional<CaptureModalPresentation>& captureModal() const { return m_captureModal; }
    const std::optional<CaptureModalPresentation>& stagedCaptureModal() const { return m_stagedCaptureModal; }
    const std::optional<ShellInspectorPresentation>& shellInspector() const { return m_shellInspector; }
    const std::optional<UtilitySheetPresentation>& utilitySheet() const { return m_utilitySheet; }
    const std::optional<UtilitySheetPresentation>& stagedUtilitySheet() const { return m_stagedUtilitySheet; }

    void setDetail(const DetailPresentation& detail);
    // Shows `destination` with a fresh generation, returning to `returnTo`.
    void showDetail(DetailDestination destination, DetailDestination returnTo = DetailDestination::browse);
    void returnFromDetail(const QUuid& generation);

    QUuid presentCaptureModal(CaptureModalDestination destination);
    void dismissCaptureModal(const QUuid& generation);
    void presentStagedCaptureModal();

    void setShellInspector(const std::optional<ShellInspectorPresentation>& inspector);
    void dismissShellInspector(const QUuid& generation);

    QUuid presentUtilitySheet(UtilitySheetDestination destination);
    void dismissUtilitySheet(const QUuid& generation);
    void presentStagedUtilitySheet();

    // The presented-switch contract of the views: on when the slot holds the
    // destination; switching off acts only then.
    bool isPresented(CaptureModalDestination destination) const;
    void setPresented(CaptureModalDestination destination, bool on);
    bool isPresented(UtilitySheetDestination destination) const;
    void setPresented(UtilitySheetDestination destination, bool on);
    bool isPresented(ShellInspectorDestination destination) const;
    void setPresented(ShellInspectorDestination destination, bool on);
    bool isPresented(DetailDestination destination) const;
    void setPresented(DetailDestination destination, bool on);

signals:
    void detailChanged();
    void captureModalChanged();
    void stagedCaptureModalChanged();
    void shellInspectorChanged();
    void utilitySheetChanged();
    void stagedUtilitySheetChanged();

private:
    template <typename T>
    void write(T& field, const T& value, void (WorkspaceRouter::*changed)());

    DetailPresentation m_detail;
    std::optional<CaptureModalPresentation> m_captureModal;
    std::optional<CaptureModalPresentation> m_stagedCaptureModal;
    std::optional<ShellInspectorPresentation> m_shellInspector;
    std::optional<UtilitySheetPresentation> m_utilitySheet;
    std::optional<UtilitySheetPresentation> m_stagedUtilitySheet;
};
