/*
 * Shows one pupil's grade lists and sends the selected one on by its stored kind. Load keeps the
 * pupil id and fills the list control; later actions read the selected row back from that control
 * instead of keeping a copy. The number in TYP decides the name shown, whether the certificate
 * tool is enabled and which window View opens. Printing runs from PrintCertificate through
 * ChooseCertificate to PrintWith, which also needs the pupil id, so Load has to come first.
 */
#include "grades/exams/TFHistWynikiNauczania.h"

#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "forms/templateprint/TTemplatePrint.h"
#include "grades/exams/TFEgzZawodGrupa.h"
#include "grades/exams/TFMaturaGrupa.h"
#include "grades/exams/THistWynNauczniaTB.h"
#include "grades/gradelists/GradeListCommands.h"
#include "grades/gradelists/TFOcenySwiadectwo.h"
#include "grades/gradelists/TFOcenyUczen.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Kinds of a pupil's grade list (OCENA_LISTA TYP): one less than the kind
// of its class list.
constexpr int kPupilSemesterGrades = kGradeListSemesterGrades - 1;
constexpr int kPupilMatura = kGradeListMatura - 1;
constexpr int kPupilVocationalExams = kGradeListVocationalExams - 1;
constexpr int kPupilCertificate = kGradeListCertificate - 1;
constexpr int kPupilSemesterClassification = kGradeListSemesterClassification - 1;
constexpr int kPupilFinalClassification = kGradeListFinalClassification - 1;

// Key of the certificate templates.
const wchar_t* const kCertificateTemplate = L"u.swiadectwa";

void Error(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

// Blanks around the number are dropped, and text that is empty or not wholly a number gives 0: "
// 12 " becomes 12, "12a" becomes 0. Callers that read ids treat 0 as no id.
long WholeNumber(const wxString& text)
{
    long value = 0;
    return text.Strip(wxString::both).ToLong(&value) ? value : 0;
}

// The widest a column grows to its cells.
constexpr int kColumnMost = 450;

constexpr long kFrame = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER;
} // namespace SZK_LOCAL
} // namespace

TFHistWynikiNauczania::TFHistWynikiNauczania(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _(L"Historia wyników nauczania"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    toolbar = new THistWynNauczniaTB(this);
    list = new wxXmlListCtrl(this, ListId, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    // SetSizerAndFit below derives the dialog's size from this minimum; without it the empty list
    // would shrink the window.
    list->SetMinSize(wxSize(800, 480));
    auto* close = new wxButton(this, wxID_CANCEL, _("Zamknij"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(toolbar, 0, wxEXPAND);
    sizer->Add(list, 1, wxEXPAND | wxALL, 5);
    sizer->Add(close, 0, wxALIGN_CENTER | wxALL, 5);
    SetSizerAndFit(sizer);
    Centre();

    toolbar->Bind(wxEVT_TOOL, &TFHistWynikiNauczania::OnTool, this);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &TFHistWynikiNauczania::OnActivated, this);
    // Reaches the dialog after the list has taken the new selection.
    Bind(wxEVT_LIST_ITEM_SELECTED, &TFHistWynikiNauczania::OnSelected, this, ListId);
    // Key events do not travel up to the parent window, so this handler sits on the list itself,
    // unlike the selection handler above.
    list->Bind(wxEVT_KEY_DOWN, &TFHistWynikiNauczania::OnListKey, this);
}

wxString TFHistWynikiNauczania::FormatCell(const wxString& column, const wxString& value)
{
    // The row holds the pupil's kind, one below the class list's kind that the name function
    // expects, hence the added 1. Without it each row would show the name of the neighbouring
    // kind.
    if (column == "TYP")
        return ClassGradeListTypeName(int(SZK_LOCAL::WholeNumber(value)) + 1);
    return FormatPeriodCell(column, value);
}

int TFHistWynikiNauczania::CertificateAllowed(int kind)
{
    switch (kind)
    {
    case SZK_LOCAL::kPupilSemesterGrades:
    case SZK_LOCAL::kPupilCertificate:
    case SZK_LOCAL::kPupilFinalClassification:
        return 1;
    case SZK_LOCAL::kPupilMatura:
    case SZK_LOCAL::kPupilVocationalExams:
    case SZK_LOCAL::kPupilSemesterClassification:
        return 0;
    default:
        return -1;
    }
}

bool TFHistWynikiNauczania::Load(long pupilId)
{
    pupil = pupilId;
    list->SetColumnCaptions(L"OKRES:Okres,TYP:Typ,SCIEZKA:Grupa");
    list->SetColumns("OKRES,TYP,SCIEZKA");
    list->SetColumnWidths("OKRES:200,TYP:120,SCIEZKA:450");
    // The formatter may change only what is shown: SelectedKind parses TYP as a number, so the
    // stored value has to stay readable behind the name.
    list->SetCellFormatter(&TFHistWynikiNauczania::FormatCell);
    // A kind such as "Klasyfikacja semestralna" shown whole.
    list->KeepColumnsWideAsCells(FromDIP(SZK_LOCAL::kColumnMost));
    // The key field named here is the grade list id that GetSelectedId returns to View and
    // PrintWith.
    return list->LoadWithKey(
        FormatCommand("<OCENA_LISTA TYP_AKCJI=\"LISTA_DLA_UCZNIA\" ID_KLIENT=\"%ld\"/>", pupilId),
        "ID_OCENA_LISTA");
}

int TFHistWynikiNauczania::SelectedKind()
{
    return int(SZK_LOCAL::WholeNumber(list->GetSelectedValue("TYP")));
}

void TFHistWynikiNauczania::UpdateTools()
{
    // For a kind that CertificateAllowed does not know (-1) the tool keeps the state the previous
    // selection gave it.
    const int allowed = CertificateAllowed(SelectedKind());
    if (allowed >= 0)
        toolbar->EnableTool(THistWynNauczniaTB::PrintCertificate, allowed == 1);
}

void TFHistWynikiNauczania::OnSelected(wxListEvent& event)
{
    UpdateTools();
    event.Skip();
}

void TFHistWynikiNauczania::OnTool(wxCommandEvent& event)
{
    if (event.GetId() == THistWynNauczniaTB::View)
        View();
    else if (event.GetId() == THistWynNauczniaTB::PrintCertificate)
        PrintCertificate();
}

void TFHistWynikiNauczania::OnActivated(wxListEvent&)
{
    View();
}

// Enter on either part of the keyboard opens the list as activating a row does. Delete and Insert
// are swallowed, so the control's own handling of them does not run; other keys are skipped so
// that moving through the rows still works.
void TFHistWynikiNauczania::OnListKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
        View();
    else if (key != WXK_DELETE && key != WXK_INSERT)
        event.Skip();
}

void TFHistWynikiNauczania::View()
{
    // A row can be selected and still carry no id, so both are tested before an id reaches a
    // window.
    if (list->GetSelectedIndex() < 0 || list->GetSelectedId() == 0)
    {
        SZK_LOCAL::Error(this, _(L"Żadna linia nie została wybrana"));
        return;
    }
    const long id = list->GetSelectedId();
    switch (SelectedKind())
    {
    case SZK_LOCAL::kPupilSemesterGrades:
    case SZK_LOCAL::kPupilCertificate:
    case SZK_LOCAL::kPupilSemesterClassification:
    case SZK_LOCAL::kPupilFinalClassification:
    {
        TFOcenyUczen grades(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            SZK_LOCAL::kFrame);
        // ShowModal runs only if the grade list loaded. OK may mean changed grades, so the history
        // is read again; after Cancel the rows stay as they are.
        if (grades.LoadGradeList(id) && grades.ShowModal() == wxID_OK)
            list->Requery();
        break;
    }
    case SZK_LOCAL::kPupilMatura:
    {
        TFMaturaGrupa grid(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           SZK_LOCAL::kFrame);
        // The preview is read-only, so nothing is read again when it closes.
        if (grid.SetGradeListPreview(id))
            grid.ShowModal();
        break;
    }
    case SZK_LOCAL::kPupilVocationalExams:
    {
        TFEgzZawodGrupa grid(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             SZK_LOCAL::kFrame);
        if (grid.SetGradeListPreview(id))
            grid.ShowModal();
        break;
    }
    // Other kinds open nothing and give no message.
    default:
        break;
    }
}

void TFHistWynikiNauczania::PrintCertificate()
{
    if (list->GetSelectedIndex() < 0 || list->GetSelectedId() == 0)
    {
        SZK_LOCAL::Error(this, _(L"Linia nie została wybrana"));
        return;
    }
    // 0 covers both a cancelled choice and a failed one, and neither prints.
    const long templateId = ChooseCertificate();
    if (templateId != 0)
        PrintWith(templateId);
}

long TFHistWynikiNauczania::ChooseCertificate()
{
    const long groupId = SZK_LOCAL::WholeNumber(list->GetSelectedValue("ID_KATEGORIA"));
    if (groupId == 0)
    {
        SZK_LOCAL::Error(this, _(L"Błąd określenia id grupy"));
        return 0;
    }
    // A certificate list passes the ID_KLIENT of its parent subject list to the chooser. Other
    // kinds, and a failed query, leave 0.
    long owner = 0;
    if (SelectedKind() == SZK_LOCAL::kPupilCertificate)
    {
        TEngineQuery query;
        if (query.Execute(
                FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\"/>",
                              SZK_LOCAL::WholeNumber(list->GetSelectedValue("ID_PRZEDM_LISTA_NAD")))))
            owner = query.GetFieldLongOrZero("ID_KLIENT");
    }
    TFOcenySwiadectwo chooser(this);
    if (chooser.LoadTemplates(groupId, owner) && chooser.ShowModal() == wxID_OK)
        return chooser.GetChosenTemplate();
    return 0;
}

void TFHistWynikiNauczania::PrintWith(long templateId)
{
    TTemplatePrint job(templateId, this);
    if (!job.IsLoaded())
        return;
    // The key is known only once the template is loaded. One of another type is refused here,
    // before any pupil data is set on the job.
    if (job.GetKey() != SZK_LOCAL::kCertificateTemplate)
    {
        SZK_LOCAL::Error(this, _(L"Wydruk nie jest typu <ŚWIADECTWO>"));
        return;
    }
    // The job gets the pupil as its element and the selected grade list as an extra field, because
    // the pupil alone does not tell which of several lists to print.
    job.SetElementId(pupil);
    job.SetFieldsPrefix(
        FormatCommand("<POLE NAZWA=\"ID_OCENA_LISTA\" WARTOSC=\"%ld\"/>", list->GetSelectedId()));
    job.Print();
}
} // namespace szk
