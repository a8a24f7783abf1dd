/*
 * Lets the user pick an operator from a list and keeps the id, user name and shown text of the
 * choice in step. OnChoose passes the picked id to SetOperator, which the owner can also call
 * directly; that reads the operator's data, stores it and has FitTextToValue adjust the field. The
 * stored id and name change only after a successful read.
 */
#include "lists/TPWyborOperatora.h"

#include "controls/TFXmlWybor.h"
#include "controls/WindowFit.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The least width of the chosen operator's field.
constexpr int kLeastTextWidth = 200;
// The usual border between a box's lines and its controls.
constexpr int kBoxBorder = 5;
} // namespace SZK_LOCAL
} // namespace

wxBEGIN_EVENT_TABLE(TPWyborOperatora, wxPanel)
    EVT_BUTTON(14, TPWyborOperatora::OnChoose)
wxEND_EVENT_TABLE()

TPWyborOperatora::TPWyborOperatora(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL), query(std::make_unique<TEngineQuery>())
{
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Wybór operatora"));
    auto* button = new wxButton(box->GetStaticBox(), 14, _("Operator"));
    text = new wxTextCtrl(box->GetStaticBox(), wxID_ANY, wxEmptyString);
    text->SetMinSize(wxSize(SZK_LOCAL::kLeastTextWidth, -1));

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(text, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    box->Add(row, 0, wxALL, SZK_LOCAL::kBoxBorder);
    SetSizerAndFit(box);
}

void TPWyborOperatora::FitTextToValue()
{
    const int needed = text->GetSizeFromTextSize(text->GetTextExtent(text->GetValue()).x).x;
    // The larger of the least width and the text's need wins: a need of 150 gives 200, a need of
    // 260 gives 260, and a later short text brings the field back to 200.
    const int width = std::max(SZK_LOCAL::kLeastTextWidth, needed);
    if (width == text->GetMinSize().x)
        return;
    text->SetMinSize(wxSize(width, -1));
    GetSizer()->SetSizeHints(this);
    for (wxWindow* w = GetParent(); w; w = w->GetParent())
    {
        // The parents may hold a best size cached before the change; unless it is dropped at each
        // level, the new width does not reach the fit of the top-level window.
        w->InvalidateBestSize();
        if (w->IsTopLevel())
        {
            // A window on the screen grows to the longer text; one not yet
            // shown is fitted when it is.
            auto* top = static_cast<wxTopLevelWindow*>(w);
            if (top->IsShown())
                FitWindowToContent(top);
            break;
        }
    }
}

// Defined here, where TEngineQuery is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
TPWyborOperatora::~TPWyborOperatora() = default;

void TPWyborOperatora::SetOperator(long id)
{
    if (id == 0)
        return;
    if (!query->Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", id)))
        return;
    operatorId = id;
    userName = query->GetField("USER_NAME");
    text->SetValue(wxString::Format("%s (%s %s)", query->GetField("USER_NAME"), query->GetField("NAZWISKO"),
                                    query->GetField("IMIE")));
    FitTextToValue();
}

wxString TPWyborOperatora::GetUserName() const
{
    return userName;
}

void TPWyborOperatora::OnChoose(wxCommandEvent&)
{
    TFXmlWybor dialog(this, wxID_ANY, wxEmptyString);
    // Columns first: setting them on a loaded list runs its command again.
    dialog.SetHeaderCaptions(L"NAZWISKO:Nazwisko,IMIE:Imię,USER_NAME:Nazwa użytkownika");
    dialog.SetColumns("NAZWISKO,IMIE,USER_NAME");
    dialog.SetColumnWidths("NAZWISKO:150,IMIE:150,USER_NAME:100");
    if (!dialog.LoadList("<OPERATOR_LISTA STATUS=\"1\" />", "ID"))
        return;
    // Cancelling leaves the previous choice as it was, and so does OK with a result of 0, which
    // SetOperator ignores.
    if (dialog.ShowModal() == wxID_OK)
        SetOperator(dialog.GetSelectedRow());
}
} // namespace szk
