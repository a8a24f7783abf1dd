#include "enrolment/TFPrzyjecieKandydatow.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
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
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
bool Refuse(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
    return false;
}
} // namespace SZK_LOCAL
} // namespace

wxBEGIN_EVENT_TABLE(TFPrzyjecieKandydatow, wxDialog)
    EVT_BUTTON(wxID_OK, TFPrzyjecieKandydatow::OnOk)
    EVT_MENU(wxID_OK, TFPrzyjecieKandydatow::OnOk)
    EVT_BUTTON(wxID_CANCEL, TFPrzyjecieKandydatow::OnCancel)
    EVT_BUTTON(TFPrzyjecieKandydatow::ID_GROUP, TFPrzyjecieKandydatow::OnChooseGroup)
    EVT_BUTTON(TFPrzyjecieKandydatow::ID_CHECK_ALL, TFPrzyjecieKandydatow::OnCheckAll)
    EVT_BUTTON(TFPrzyjecieKandydatow::ID_UNCHECK_ALL, TFPrzyjecieKandydatow::OnUncheckAll)
    EVT_CHOICE(TFPrzyjecieKandydatow::ID_RECRUITMENT, TFPrzyjecieKandydatow::OnRecruitmentSelected)
    EVT_LIST_ITEM_ACTIVATED(TFPrzyjecieKandydatow::ID_LIST, TFPrzyjecieKandydatow::OnRowActivated)
    EVT_LIST_END_LABEL_EDIT(TFPrzyjecieKandydatow::ID_LIST, TFPrzyjecieKandydatow::OnEndLabelEdit)
wxEND_EVENT_TABLE()

TFPrzyjecieKandydatow::TFPrzyjecieKandydatow(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long)
    : wxDialog(parent, id, title, pos, size, wxDEFAULT_DIALOG_STYLE), query(std::make_unique<TEngineQuery>()),
      candidates(std::make_unique<TEngineRecordset>())
{
    SetTitle(_(L"Przyjęcie kandydatów do szkoły"));
    auto* listBox = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    auto* prompt =
        new wxStaticText(listBox, wxID_ANY, _(L"Wybierz kandydatów których chcesz przyjąć do szkoły."));
    auto* hintBox = new wxStaticBox(listBox, wxID_ANY, wxEmptyString);
    auto* hint = new wxStaticText(
        hintBox, wxID_ANY,
        _(L"<ENTER> Edycja numeru w księdze uczniów dla wybranej linii, <ESC> przerwanie edycji"));
    auto* checkAll = new wxButton(listBox, ID_CHECK_ALL, _("Zaznacz wszystkich"));
    auto* uncheckAll = new wxButton(listBox, ID_UNCHECK_ALL, _("Odznacz wszystkich"));
    auto* recruitmentLabel = new wxStaticText(listBox, wxID_ANY, _(L"Nabór"));
    recruitmentChoice = new wxChoice(listBox, ID_RECRUITMENT);
    recruitmentChoice->SetMinSize(wxSize(200, 21));
    recruitmentChoice->Append(_("Wszystkie"));
    recruitmentChoice->SetSelection(0);
    list = new wxCheckedListCtrl(listBox, ID_LIST, wxDefaultPosition, wxSize(595, 316),
                                 wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxSUNKEN_BORDER |
                                     wxLC_EDIT_LABELS);
    list->SetMinSize(wxSize(595, 316));
    list->InsertColumn(0, _(L"Numer w księdze"), wxLIST_FORMAT_LEFT, 100);
    list->InsertColumn(1, _(L"Nazwisko i imię"), wxLIST_FORMAT_LEFT, 150);
    list->InsertColumn(2, _(L"Nabór"), wxLIST_FORMAT_LEFT, 150);
    list->InsertColumn(3, _("Wynik"), wxLIST_FORMAT_LEFT, 50);
    list->InsertColumn(4, _("Opis"), wxLIST_FORMAT_LEFT, 500);

    auto* groupBox = new wxStaticBox(this, wxID_ANY, _("Grupa docelowa"));
    groupButton = new wxButton(groupBox, ID_GROUP, _("Grupa"));
    groupText = new wxStaticText(groupBox, wxID_ANY, wxString('_', 45));
    auto* pathLabel = new wxStaticText(groupBox, wxID_ANY, _(L"Ścieżka"));
    pathText = new wxStaticText(groupBox, wxID_ANY, wxString('_', 105));
    auto* symbolLabel = new wxStaticText(groupBox, wxID_ANY, _(L"Księga uczniów"));
    symbolText = new wxStaticText(groupBox, wxID_ANY, wxString('_', 45));
    for (wxStaticText* text : {groupText, pathText, symbolText})
        text->SetForegroundColour(wxColour(204, 50, 50));

    auto* dateBox = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    auto* dateLabel = new wxStaticText(dateBox, wxID_ANY, _(L"Data przyjęcia"));
    dateField = new wxMaskedTextCtrl(dateBox, wxID_ANY, SessionDateFormat);
    okButton = new wxButton(this, wxID_OK, _("Ok"));
    cancelButton = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    auto* head = new wxBoxSizer(wxHORIZONTAL);
    head->Add(prompt, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    auto* hintSizer = new wxStaticBoxSizer(hintBox, wxHORIZONTAL);
    hintSizer->Add(hint, 0, wxALL, 5);
    head->Add(hintSizer, 0, wxALL, 5);
    auto* tools = new wxBoxSizer(wxHORIZONTAL);
    tools->Add(checkAll, 0, wxALL, 5);
    tools->Add(uncheckAll, 0, wxALL, 5);
    tools->Add(50, 20);
    tools->Add(recruitmentLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    tools->Add(recruitmentChoice, 0, wxALL, 5);
    auto* listSizer = new wxStaticBoxSizer(listBox, wxVERTICAL);
    listSizer->Add(head);
    listSizer->Add(tools);
    listSizer->Add(list, 1, wxALL | wxEXPAND, 5);
    auto* grid = new wxFlexGridSizer(3, 2, 0, 0);
    for (auto [label, value] : {std::pair<wxWindow*, wxWindow*>{groupButton, groupText},
                                {pathLabel, pathText},
                                {symbolLabel, symbolText}})
    {
        grid->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        grid->Add(value, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    }
    auto* groupSizer = new wxStaticBoxSizer(groupBox, wxVERTICAL);
    groupSizer->Add(grid);
    auto* dateSizer = new wxStaticBoxSizer(dateBox, wxHORIZONTAL);
    dateSizer->Add(dateLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    dateSizer->Add(dateField, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(okButton, 0, wxALL, 5);
    buttons->Add(cancelButton, 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(listSizer, 1, wxALL | wxEXPAND, 5);
    top->Add(groupSizer, 0, wxLEFT | wxRIGHT | wxEXPAND, 5);
    top->Add(dateSizer, 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizerAndFit(top);
    Centre();
    SetSearchAccelerator(this);
    // Escape only ends an edit of a number.
    SetEscapeId(wxID_NONE);
}

TFPrzyjecieKandydatow::~TFPrzyjecieKandydatow() = default;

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
        return SZK_LOCAL::Refuse(this, _("Lista osob jest pusta"));
    rowCount = 0;
    ShowCandidates(nullptr);
    for (const wxString& name : recruitments)
        recruitmentChoice->Append(name);
    return true;
}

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
    if (number.Contains("_") && number.BeforeFirst('_') == bookSymbol)
        shown = number.AfterFirst('_');
    const long item = list->InsertItem(rowCount++, shown);
    list->SetItemData(item, clientId);
    list->SetItem(item, 1, name);
    list->SetItem(item, 2, recruitment);
    if (std::find(recruitments.begin(), recruitments.end(), recruitment) == recruitments.end())
        recruitments.push_back(recruitment);
}

void TFPrzyjecieKandydatow::OnRecruitmentSelected(wxCommandEvent&)
{
    const int selected = recruitmentChoice->GetSelection();
    if (selected == lastRecruitment || selected == wxNOT_FOUND)
        return;
    lastRecruitment = selected;
    list->DeleteAllItems();
    rowCount = 0;
    const wxString name = recruitmentChoice->GetString(selected);
    ShowCandidates(selected == 0 ? nullptr : &name);
}

void TFPrzyjecieKandydatow::OnRowActivated(wxListEvent& event)
{
    list->EditLabel(event.GetIndex());
}

void TFPrzyjecieKandydatow::OnEndLabelEdit(wxListEvent& event)
{
    if (event.IsEditCancelled())
        return;
    const long row = event.GetIndex();
    list->Check(row, true);
    if (row + 1 < list->GetItemCount())
        CallAfter([this, row] { list->EditLabel(row + 1); });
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

void TFPrzyjecieKandydatow::OnCheckAll(wxCommandEvent&)
{
    list->CheckAll(true);
}

void TFPrzyjecieKandydatow::OnUncheckAll(wxCommandEvent&)
{
    list->CheckAll(false);
}

int TFPrzyjecieKandydatow::CountChecked() const
{
    return list->GetCheckedCount();
}

bool TFPrzyjecieKandydatow::CheckInput()
{
    const wxString entered = dateField->GetEnteredText();
    if (entered.empty() && dateField->IsEnabled())
    {
        dateField->SetFocus();
        return SZK_LOCAL::Refuse(this, _(L"Nie określona data"));
    }
    const wxDateTime date = ParseDate(entered);
    const wxDateTime booking = ParseDate(BookingDate);
    if (date.IsValid() && (!booking.IsValid() || date.GetDateOnly() > booking.GetDateOnly()))
    {
        dateField->SetFocus();
        return SZK_LOCAL::Refuse(this, _(L"Data nie może być poźniejsza niż data operacji"));
    }
    if (CountChecked() == 0)
        return SZK_LOCAL::Refuse(this, _(L"Nie zaznaczono żadnej osoby na liście"));
    return true;
}

void TFPrzyjecieKandydatow::AdmitRow(long row, const wxString& date, long clientId, const wxString& number)
{
    const wxString command =
        FormatCommand("<TRANSAKCJA TYP=\"PRZYJECIE_UCZNIA\" ID_KLIENT=\"%ld\" DATA2=\"%s\" INDEKS3=\"%s\" "
                      "ID_KATEGORIA=\"%ld\"/>",
                      clientId, date, number, mode == 1 ? groupId : 0L);
    TEngineQuery write;
    const bool ok = write.ExecuteWrite(command, false);
    list->SetItem(row, 3, ok ? wxString("OK") : wxString(_(L"BŁĄD")));
    list->SetItem(row, 4, LastEngineMessage);
}

void TFPrzyjecieKandydatow::OnOk(wxCommandEvent&)
{
    // The search key sends OK too: one admission per opening.
    if (saved || !CheckInput())
        return;
    if (wxMessageBox(_(L"Czy zapisać przyjęcie?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    const wxString date = dateField->GetEnteredText();
    saved = true;
    okButton->Disable();
    dateField->Disable();
    cancelButton->SetLabel(_("Zamknij"));
    for (long row = 0; row < list->GetItemCount(); ++row)
    {
        if (!list->IsChecked(row))
            continue;
        wxString number = list->GetItemText(row);
        if (!number.empty() && !bookSymbol.empty() && !number.Contains("_"))
            number = bookSymbol + "_" + number;
        AdmitRow(row, date, static_cast<long>(list->GetItemData(row)), number);
    }
}

void TFPrzyjecieKandydatow::OnCancel(wxCommandEvent&)
{
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}
} // namespace szk
