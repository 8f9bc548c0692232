#include "App/WorkspaceRouter.h"

template <typename T>
void WorkspaceRouter::write(T& field, const T& value, void (WorkspaceRouter::*changed)())
{
    if (field == value)
        return;
    field = value;
    (this->*changed)();
}

void WorkspaceRouter::setDetail(const DetailPresentation& detail)
{
    write(m_detail, detail, &WorkspaceRouter::detailChanged);
}

void WorkspaceRouter::showDetail(DetailDestination destination, DetailDestination returnTo)
{
    setDetail(DetailPresentation{destination, QUuid::createUuid(), returnTo});
}

void WorkspaceRouter::returnFromDetail(const QUuid& generation)
{
    if (m_detail.generation != generation)
        return;
    setDetail(DetailPresentation{m_detail.returnDestination, QUuid::createUuid(), DetailDestination::browse});
}

QUuid WorkspaceRouter::presentCaptureModal(CaptureModalDestination destination)
{
    const CaptureModalPresentation presentation{destination, QUuid::createUuid()};
    if (!m_captureModal) {
        write(m_captureModal, std::optional(presentation), &WorkspaceRouter::captureModalChanged);
    } else {
        write(m_stagedCaptureModal, std::optional(presentation), &WorkspaceRouter::stagedCaptureModalChanged);
        write(m_captureModal, std::optional<CaptureModalPresentation>(), &WorkspaceRouter::captureModalChanged);
    }
    return presentation.generation;
}

void WorkspaceRouter::dismissCaptureModal(const QUuid& generation)
{
    if (m_captureModal && m_captureModal->generation == generation)
        write(m_captureModal, std::optional<CaptureModalPresentation>(), &WorkspaceRouter::captureModalChanged);
}

void WorkspaceRouter::presentStagedCaptureModal()
{
    if (!m_stagedCaptureModal)
        return;
    const auto staged = m_stagedCaptureModal;
    write(m_stagedCaptureModal, std::optional<CaptureModalPresentation>(), &WorkspaceRouter::stagedCaptureModalChanged);
    write(m_captureModal, staged, &WorkspaceRouter::captureModalChanged);
}

void WorkspaceRouter::setShellInspector(const std::optional<ShellInspectorPresentation>& inspector)
{
    write(m_shellInspector, inspector, &WorkspaceRouter::shellInspectorChanged);
}

void WorkspaceRouter::dismissShellInspector(const QUuid& generation)
{
    if (m_shellInspector && m_shellInspector->generation == generation)
        setShellInspector(std::nullopt);
}

QUuid WorkspaceRouter::presentUtilitySheet(UtilitySheetDestination destination)
{
    const UtilitySheetPresentation presentation{destination, QUuid::createUuid()};
    if (!m_utilitySheet) {
        write(m_utilitySheet, std::optional(presentation), &WorkspaceRouter::utilitySheetChanged);
    } else {
        write(m_stagedUtilitySheet, std::optional(presentation), &WorkspaceRouter::stagedUtilitySheetChanged);
        write(m_utilitySheet, std::optional<UtilitySheetPresentation>(), &WorkspaceRouter::utilitySheetChanged);
    }
    return presentation.generation;
}

void WorkspaceRouter::dismissUtilitySheet(const QUuid& generation)
{
    if (m_utilitySheet && m_utilitySheet->generation == generation)
        write(m_utilitySheet, std::optional<UtilitySheetPresentation>(), &WorkspaceRouter::utilitySheetChanged);
}

void WorkspaceRouter::presentStagedUtilitySheet()
{
    if (!m_stagedUtilitySheet)
        return;
    const auto staged = m_stagedUtilitySheet;
    write(m_stagedUtilitySheet, std::optional<UtilitySheetPresentation>(), &WorkspaceRouter::stagedUtilitySheetChanged);
    write(m_utilitySheet, staged, &WorkspaceRouter::utilitySheetChanged);
}

bool WorkspaceRouter::isPresented(CaptureModalDestination destination) const
{
    return m_captureModal && m_captureModal->destination == destination;
}

void WorkspaceRouter::setPresented(CaptureModalDestination destination, bool on)
{
    if (on)
        presentCaptureModal(destination);
    else if (isPresented(destination))
        dismissCaptureModal(m_captureModal->generation);
}

bool WorkspaceRouter::isPresented(UtilitySheetDestination destination) const
{
    return m_utilitySheet && m_utilitySheet->destination == destination;
}

void WorkspaceRouter::setPresented(UtilitySheetDestination destination, bool on)
{
    if (on)
        presentUtilitySheet(destination);
    else if (isPresented(destination))
        dismissUtilitySheet(m_utilitySheet->generation);
}

bool WorkspaceRouter::isPresented(ShellInspectorDestination destination) const
{
    return m_shellInspector && m_shellInspector->destination == destination;
}

void WorkspaceRouter::setPresented(ShellInspectorDestination destination, bool on)
{
    if (on)
        setShellInspector(ShellInspectorPresentation{destination, QUuid::createUuid()});
    else if (isPresented(destination))
        dismissShellInspector(m_shellInspector->generation);
}

bool WorkspaceRouter::isPresented(DetailDestination destination) const
{
    return m_detail.destination == destination;
}

void WorkspaceRouter::setPresented(DetailDestination destination, bool on)
{
    if (on)
        showDetail(destination);
    else if (isPresented(destination))
        returnFromDetail(m_detail.generation);
}
