/*
 * Shows the learner statuses as a grid of check boxes and turns the ticks into command elements or
 * a readable sentence. One table gives caption, code and word, and box i belongs to row i of it,
 * so the two outputs and the lookup by code walk both side by side. The last row overrides the
 * others and leaves both outputs empty.
 */
#include "forms/TPStatus.h"
#include "controls/MeasuredCaption.h"
#include "core/CommandText.h"
#include "core/DomainCodes.h"
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
struct StatusBox
{
    const char* caption;
    long code;
    const char* word;
};

// The last box ("Wszyscy") stands for every status.
const StatusBox kBoxes[] = {
    {"Aktywny", Code(LearnerStatus::Active), "aktywny"},
    {"Skreślony z listy", Code(LearnerStatus::StruckOff), "skreślony z listy"},
    {"Wydalony ze szkoły", Code(LearnerStatus::Expelled), "wydalony ze szkoły"},
    {"Zrezygnował", Code(LearnerStatus::Resigned), "zrezygnował"},
    {"Absolwent", Code(LearnerStatus::Graduate), "absolwent"},
    {"Ukończył szkołę", Code(LearnerStatus::Finished), "ukończył szkołę"},
    {"Urlop", Code(LearnerStatus::Leave), "urlop"},
    {"Kandydat", Code(LearnerStatus::Candidate), "kandydat"},
    {"Kandydat zrezygnował", Code(LearnerStatus::CandidateResigned), "kandydat zrezygnował"},
    {"Błędny wpis", Code(LearnerStatus::WrongEntry), "błędny wpis"},
    {"Wszyscy", 0, ""},
};
constexpr long kHiddenStatus = Code(LearnerStatus::WrongEntry);
} // namespace SZK_LOCAL
} // namespace

TPStatus::TPStatus(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Status"));
    auto* grid = new wxGridSizer(4, 3, 2, 10);
    // The table must have exactly kBoxCount rows, now 11; the 4 by 3 grid has room for 12.
    for (int i = 0; i < kBoxCount; ++i)
    {
        boxes[i] = NewMeasuredCheckBox(box->GetStaticBox(), wxID_ANY,
                                       wxGetTranslation(wxString::FromUTF8(SZK_LOCAL::kBoxes[i].caption)));
        grid->Add(boxes[i], 0);
        // The hidden box is still created, so the indexes stay in step with the table. GetBox can
        // return it, and a tick set from code counts in both outputs.
        if (SZK_LOCAL::kBoxes[i].code == SZK_LOCAL::kHiddenStatus)
            boxes[i]->Hide();
    }
    box->Add(grid, 0, wxALL, 5);
    SetSizerAndFit(box);
}

wxCheckBox* TPStatus::GetBox(long code) const
{
    for (int i = 0; i < kBoxCount; ++i)
        if (SZK_LOCAL::kBoxes[i].code == code)
            return boxes[i];
    return nullptr;
}

wxString TPStatus::GetStatusesXml() const
{
    wxString xml;
    // Tested first because it outranks any other tick. The loop stops one short, so its code 0
    // never gets into the XML.
    if (boxes[kBoxCount - 1]->GetValue())
        return xml;
    for (int i = 0; i < kBoxCount - 1; ++i)
        if (boxes[i]->GetValue())
            xml += FormatCommand("<STATUS WARTOSC=\"%ld\"/>", SZK_LOCAL::kBoxes[i].code);
    return xml;
}

wxString TPStatus::GetStatusesDescription() const
{
    if (boxes[kBoxCount - 1]->GetValue())
        return wxString();
    wxString words;
    for (int i = 0; i < kBoxCount - 1; ++i)
        if (boxes[i]->GetValue())
            words += wxGetTranslation(wxString::FromUTF8(SZK_LOCAL::kBoxes[i].word)) + ", ";
    if (words.empty())
        return words;
    // Each word was added with ", " after it; cutting at the last comma turns "aktywny, absolwent,
    // " into "aktywny, absolwent".
    return _("Status: ") + words.BeforeLast(',');
}
} // namespace szk
