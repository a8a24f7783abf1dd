/*
 * Shows the candidates of a group, lets the user edit their register numbers and admits them one
 * row at a time. SetGroup is the entry point: it fixes the group and the register symbol according
 * to mode, then LoadCandidates queries the engine and fills the list. The reply is kept in the
 * query and candidates members, so changing the recruitment filter walks the same rows again
 * without another query. AddCandidateRow removes the register symbol from a number for display,
 * and AdmitRow puts it back before writing.
 */
#include "enrolment/TFPrzyjecieKandydatow.h"
#include "controls/wxCheckedListCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/DllCom.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "lists/TWyborGrupy.h"
#include <algorithm>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
// The style argument has no name and is not used; the base class gets wxDEFAULT_DIALOG_STYLE
// instead. wxLC_EDIT_LABELS makes the first column editable, which is why it holds the register
// number and not the name.
TFPrzyjecieKandydatow::TFPrzyjecieKandydatow(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long)
    : CandidateAdmissionDialog(parent, id, title, pos, size, wxDEFAULT_DIALOG_STYLE,
                               {_(L"Wybierz kandydatów których chcesz przyjąć do szkoły."),
                                _(L"Numer w księdze"), _("Grupa docelowa")},
                               wxLC_EDIT_LABELS),
      query(std::make_unique<TEngineQuery>()), candidates(std::make_unique<TEngineRecordset>())
{
    Bind(wxEVT_BUTTON, &TFPrzyjecieKandydatow::OnChooseGroup, this, ID_GROUP);
    Bind(wxEVT_CHOICE, &TFPrzyjecieKandydatow::OnRecruitmentSelected, this, ID_RECRUITMENT);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &TFPrzyjecieKandydatow::OnRowActivated, this, ID_LIST);
    Bind(wxEVT_LIST_END_LABEL_EDIT, &TFPrzyjecieKandydatow::OnEndLabelEdit, this, ID_LIST);
    SetTitle(_(L"Przyjęcie kandydatów do szkoły"));
    auto* hintBox = new wxStaticBox(listBox, wxID_ANY, wxEmptyString);
    auto* hint = new wxStaticText(
        hintBox, wxID_ANY,
        _(L"<ENTER> Edycja numeru w księdze uczniów dla wybranej linii, <ESC> przerwanie edycji"));
    auto* hintSizer = new wxStaticBoxSizer(hintBox, wxHORIZONTAL);
    hintSizer->Add(hint, 0, wxALL, 5);
    auto* recruitmentLabel = new wxStaticText(listBox, wxID_ANY, _(L"Nabór"));
    recruitmentChoice = new wxChoice(listBox, ID_RECRUITMENT);
    recruitmentChoice->SetMinSize(wxSize(200, -1));
    recruitmentChoice->Append(_("Wszystkie"));
    recruitmentChoice->SetSelection(0);
    auto* symbolLabel = new wxStaticText(frameBox, wxID_ANY, _(L"Księga uczniów"));
    // The 45 underscores give the label a width when the layout is first computed, until a symbol
    // replaces them.
    symbolText = new wxStaticText(frameBox, wxID_ANY, wxString('_', 45));
    symbolText->SetForegroundColour(wxColour(204, 50, 50));
    DoLayout(hintSizer, {recruitmentLabel, recruitmentChoice}, {{symbolLabel, symbolText}});
}

// Placed here because deleting the unique_ptr members needs the complete query and recordset
// types.
TFPrzyjecieKandydatow::~TFPrzyjecieKandydatow() = default;

// The symbol must be settled before LoadCandidates, because AddCandidateRow compares each number
// with it. Outside mode 1 it is cleared and the group button disabled, so AdmitRow adds no prefix
// and sends ID_KATEGORIA="0".
bool TFPrzyjecieKandydatow::SetGroup(long elementId)
{
    if (mode == 1)
        SetTargetGroup(elementId);
    else
    {
        groupId = elementId;
        groupText->SetLabel(_(L"Grupa do której jest przypisany kandydat"));
        groupButton->Disable();
        bookSymbol.clear();
        symbolText->SetLabel(_(L"Symbol księgi przypisany do grupy"));
    }
    return LoadCandidates();
}

void TFPrzyjecieKandydatow::SetTargetGroup(long id)
{
    groupId = id;
    TEngineQuery group;
    if (!group.Execute(FormatCommand("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"%ld\"/>", id)))
        return;
    groupText->SetLabel(group.GetField("NAZWA"));
    pathText->SetLabel(group.GetField("SCIEZKA"));
    bookSymbol = group.GetField("SYMBOL_KS");
    symbolText->SetLabel(bookSymbol);
    Layout();
}

// Appends to the list and to the filter choice without clearing either, so it expects both to be
// as the constructor left them.
bool TFPrzyjecieKandydatow::LoadCandidates()
{
    const wxString command =
        FormatCommand("<TRANSAKCJA TYP=\"KLIENT_LISTA\" ><FILTR><GRUPA WARTOSC=\"%ld\"/><STATUSY>"
                      "<STATUS WARTOSC=\"%d\"/></STATUSY></FILTR><POLA/><WARUNEK WARTOSC=\"\"/>"
                      "</TRANSAKCJA>",
                      groupId, 11);
    if (!query->Execute(command))
        return false;
    candidates->AttachQuery(*query);
    if (candidates->GetRowCount() == 0)
        return Refuse(_("Lista osob jest pusta"));
    rowCount = 0;
    // This unfiltered pass also collects the recruitment names, so it has to run before they are
    // added to the choice after "Wszystkie".
    ShowCandidates(nullptr);
    for (const wxString& name : recruitments)
        recruitmentChoice->Append(name);
    return true;
}

// A null pointer means no filter. An empty name is a real filter and matches rows whose NABOR is
// empty.
void TFPrzyjecieKandydatow::ShowCandidates(const wxString* recruitment)
{
    for (candidates->First(); !candidates->Eof(); candidates->Next())
    {
        const wxString nabor = candidates->GetField("NABOR", TFieldNameKind::Original);
        if (recruitment && nabor != *recruitment)
            continue;
        AddCandidateRow(wxString::Format("%s %s", candidates->GetField("NAZWISKO", TFieldNameKind::Original),
                                         candidates->GetField("IMIE", TFieldNameKind::Original)),
                        nabor, candidates->GetField("INDEKS3", TFieldNameKind::Original),
                        StrToLongOrZero(candidates->GetField("ID_KLIENT", TFieldNameKind::Original)));
    }
}

void TFPrzyjecieKandydatow::AddCandidateRow(const wxString& name, const wxString& recruitment,
                                            const wxString& number, long clientId)
{
    wxString shown = number;
    // With symbol A1, the number A1_25 is shown as 25, while B2_25 belongs to another register and
    // stays whole.
    if (number.Contains("_") && number.BeforeFirst('_') == bookSymbol)
        shown = number.AfterFirst('_');
    const long item = candidateList->InsertItem(rowCount++, shown);
    // The client id travels with the row, so AdmitRow can find the person whatever is typed into
    // the label.
    candidateList->SetItemData(item, clientId);
    candidateList->SetItem(item, 1, name);
    candidateList->SetItem(item, 2, recruitment);
    // Each name is kept once, in order of first appearance. Later filtered passes meet only known
    // names and add nothing.
    if (std::find(recruitments.begin(), recruitments.end(), recruitment) == recruitments.end())
        recruitments.push_back(recruitment);
}

void TFPrzyjecieKandydatow::OnRecruitmentSelected(wxCommandEvent&)
{
    const int selected = recruitmentChoice->GetSelection();
    // Choosing the same entry again does nothing, which keeps ticks and typed numbers that a
    // rebuild from the stored reply would drop.
    if (selected == lastRecruitment || selected == wxNOT_FOUND)
        return;
    lastRecruitment = selected;
    candidateList->DeleteAllItems();
    rowCount = 0;
    const wxString name = recruitmentChoice->GetString(selected);
    ShowCandidates(selected == 0 ? nullptr : &name);
}

void TFPrzyjecieKandydatow::OnRowActivated(wxListEvent& event)
{
    candidateList->EditLabel(event.GetIndex());
}

// An accepted number ticks its row and opens the editor on the next one, so numbers can be typed
// down the list; the last row ends the chain. A cancelled edit does neither.
void TFPrzyjecieKandydatow::OnEndLabelEdit(wxListEvent& event)
{
    if (event.IsEditCancelled())
        return;
    const long row = event.GetIndex();
    candidateList->Check(row, true);
    // Delayed with CallAfter so the current edit can finish before the next editor opens.
    if (row + 1 < candidateList->GetItemCount())
        CallAfter([this, row] { candidateList->EditLabel(row + 1); });
}

void TFPrzyjecieKandydatow::OnChooseGroup(wxCommandEvent&)
{
    TWyborGrupy* picker = GroupPickerInstance();
    picker->PrepareReuse();
    if (groupId != 0)
        picker->SelectGroup(groupId);
    if (picker->ShowModal() == wxID_OK)
        SetTargetGroup(picker->GetSelectedId());
}

void TFPrzyjecieKandydatow::AdmitRow(long row, const wxString& date)
{
    wxString number = candidateList->GetItemText(row);
    // With symbol A1, 25 is sent as A1_25. An empty number stays empty, and one that already has
    // an underscore is sent as it stands.
    if (!number.empty() && !bookSymbol.empty() && !number.Contains("_"))
        number = bookSymbol + "_" + number;
    const wxString command = FormatCommand(
        "<TRANSAKCJA TYP=\"PRZYJECIE_UCZNIA\" ID_KLIENT=\"%ld\" DATA2=\"%s\" INDEKS3=\"%s\" "
        "ID_KATEGORIA=\"%ld\"/>",
        static_cast<long>(candidateList->GetItemData(row)), date, number, mode == 1 ? groupId : 0L);
    TEngineQuery write;
    const bool ok = write.ExecuteWrite(command, false);
    // The outcome is written into the row itself, so a failure shows beside the candidate
    // concerned. The message is taken straight after the write, before another engine call can
    // replace it.
    candidateList->SetItem(row, 3, ok ? wxString("OK") : wxString(_(L"BŁĄD")));
    candidateList->SetItem(row, 4, LastEngineMessage);
}

} // namespace szk
