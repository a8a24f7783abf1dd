/*
 * Asks for an envelope size and, unless the dialog is in choose-only mode, has the engine lay out
 * one client's envelope and shows the printout. SetClient or SetChooseOnly is to be called before
 * the dialog is shown, and GetEnvelopeKind gives the size afterwards. The two static functions
 * build the engine's command for one client or for a selection.
 */
#include "people/TFKoperta.h"

#include "core/CommandText.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
// Indexed by the radio box, so the order must match the choices: the second button, index 1, gives
// 6.
constexpr int kKindCodes[] = {5, 6, 7};
} // namespace

TFKoperta::TFKoperta(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(wxString::FromUTF8("Rodzaj koperty"));
    const wxString choices[] = {wxString::FromUTF8("Mała 114mm x 161mm"),
                                wxString::FromUTF8("Długa 114mm x 224mm"), wxString::FromUTF8("Duża A4")};
    kindChoice = new wxRadioBox(this, wxID_ANY, wxString::FromUTF8("Rodzaj koperty"), wxDefaultPosition,
                                wxDefaultSize, 3, choices, 1, wxRA_SPECIFY_COLS);
    kindChoice->SetSelection(0);
    auto* ok = new wxButton(this, wxID_OK, "Ok");
    auto* cancel = new wxButton(this, wxID_CANCEL, "Anuluj");
    SetEscapeId(wxID_CANCEL);
    SetAffirmativeId(wxID_OK);
    Bind(wxEVT_BUTTON, &TFKoperta::OnOk, this, wxID_OK);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(kindChoice, 1, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre();
}

wxString TFKoperta::EnvelopeCommand(long clientId, int kind)
{
    return FormatCommand("<KLIENT_KOPERTA ID_KLIENT=\"%ld\" TYP=\"%d\" />", clientId, kind);
}

wxString TFKoperta::EnvelopeListCommand(const wxString& selectionXml, int kind)
{
    return FormatCommand("<KLIENT_KOPERTA TYP=\"%d\">%s</KLIENT_KOPERTA>", kind, XmlFragment{selectionXml});
}

bool TFKoperta::Confirm()
{
    const int index = kindChoice->GetSelection();
    // No selection is reported as -1 and falls back to the first size, which keeps the array index
    // within 0 to 2.
    kind = kKindCodes[index >= 0 && index < 3 ? index : 0];
    // In this mode neither the client nor the engine is needed; the caller fetches the kind
    // itself.
    if (chooseOnly)
        return true;
    TEngineQuery query;
    if (!query.Execute(EnvelopeCommand(client, kind)))
        return false;
    // A page document goes to the report writer, anything else to the viewer.
    ShowPrintout(this, query.GetText(), kind, 1);
    return true;
}

void TFKoperta::OnOk(wxCommandEvent&)
{
    if (Confirm())
        EndModal(wxID_OK);
}
} // namespace szk
