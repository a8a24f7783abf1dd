/*
 * Shows three behaviour options as check boxes and turns them into the ZACHOWANIE element. The
 * constructor makes the boxes and BindOptionNames gives them their option names as window names;
 * Load and BuildXml then pass the whole panel to the shared form walkers, so no option is handled
 * by itself there.
 */
#include "admin/options/TPOpcZachowanie.h"
#include "controls/FormWalkers.h"
#include "controls/wxXmlCheckBox.h"
#include "core/CommandText.h"
#include "core/TOptions.h"
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const char GroupEditingOption[] = "BrakEdycjiKierunkowWyborGrupy";
} // namespace SZK_LOCAL
} // namespace

TPOpcZachowanie::TPOpcZachowanie(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Opcje dotyczące zachowania się programu"));
    printouts = new wxXmlCheckBox(this, wxID_ANY,
                                  _(L"Wydruki definiowane (użytkownika) otwieraj od razu w oknie wydruku"));
    const wxString groupCaption =
        _(L"Brak możliwości edycji listy kierunków i grup przy wyborze grupy dla ucznia (studenta)");
    // Forced by the system option: a plain box, neither loaded nor saved.
    if (ReadBoolField(SystemOptions, SZK_LOCAL::GroupEditingOption))
        groupEditing = new wxCheckBox(this, wxID_ANY, groupCaption);
    else
        groupEditing = new wxXmlCheckBox(this, wxID_ANY, groupCaption);
    thousands = new wxXmlCheckBox(
        this, wxID_ANY, _(L"Liczby na raportach są prezentowane ze znakami rozdzielającymi tysiące"));
    // The casts give the braced list one element type; the boxes are declared as two different
    // pointer types, from which none could be deduced.
    for (wxWindow* box : {static_cast<wxWindow*>(printouts), static_cast<wxWindow*>(groupEditing),
                          static_cast<wxWindow*>(thousands)})
        frame->Add(box, 0, wxALL, 5);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(frame, 1, wxALL | wxEXPAND, 5);
    SetSizer(outer);
    BindOptionNames();
}

void TPOpcZachowanie::BindOptionNames()
{
    printouts->SetName("WydrukiDefNoweOkno");
    // The class of the box tells which branch the constructor took, so the system option is not
    // read a second time and the two steps cannot disagree.
    if (wxDynamicCast(groupEditing, wxXmlCheckBox))
        groupEditing->SetName(SZK_LOCAL::GroupEditingOption);
    else
    {
        groupEditing->SetValue(true);
        groupEditing->Disable();
    }
    thousands->SetName("RozdzielajTysiace");
}

void TPOpcZachowanie::Load(const TEngineQuery& answer)
{
    LoadFormFromAnswer(this, answer);
}

wxString TPOpcZachowanie::BuildXml(const wxString& counter)
{
    // FormatCommand leaves the element open after its counter, FormToXml adds the boxes'
    // attributes and the last piece closes it.
    return FormatCommand("<ZACHOWANIE ZMIANA_NR=\"%s\" ", counter) + FormToXml(this, false) + "/>";
}
} // namespace szk
