// The record side of the certificate form: the 72 attributes in record
// order, loaded from a per-person row or a single-record answer and written
// back, and the subject pickers.
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "forms/SubjectPickerHook.h"
#include "grades/certificate/TPOcenyDodDane.h"
#include "grades/certificate/TPOcenyEgzamin.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Line 1 (or exam 1) without a digit, the others with n.
wxString Suffixed(const char* base, int n)
{
    // The number is zero-based and appears from the second line on: n = 0 gives EGZAMIN_TYP and n
    // = 1 gives EGZAMIN_TYP1. The attributes built with i + 1 elsewhere start at 1 instead.
    return n == 0 ? wxString(base) : wxString::Format("%s%d", base, n);
}
} // namespace SZK_LOCAL
} // namespace

// Fills the table that loading and storing walk through, so an attribute added here takes part in
// both without further code. Call it once, after the controls exist: it appends to the table and
// keeps plain pointers to them.
void TPOcenyDodDane::BuildBindings()
{
    using SZK_LOCAL::Suffixed;
    auto add = [this](const wxString& name, Kind kind, wxWindow* control, int slot = -1) {
        bindings.push_back(Binding{name, kind, control, slot});
    };
    add("SPRAWOWANIE", Kind::Position, behaviour);
    for (int i = 0; i < kExtendedSubjectCount; ++i)
    {
        // Name and id are two attributes sharing one control and one slot. The control shows the
        // name, the id is kept in subjectIds.
        add(wxString::Format("PRZEDM_ROZSZ%d", i + 1), Kind::SubjectName, extendedSubject[i], i);
        add(wxString::Format("ID_PRZEDM_ROZSZ%d", i + 1), Kind::SubjectId, extendedSubject[i], i);
    }
    for (int i = 0; i < 3; ++i)
    {
        add(wxString::Format("ZAJECIA_DOD%d", i + 1), Kind::FreeText, extraName[i]);
        add(wxString::Format("OCENA_ZAJECIA_DOD%d", i + 1), Kind::IdChoice, extraGrade[i]);
    }
    for (int i = 0; i < 3; ++i)
    {
        add(wxString::Format("ZAJECIA_INNE%d", i + 1), Kind::FreeText, otherName[i]);
        add(wxString::Format("OCENA_ZAJECIA_INNE%d", i + 1), Kind::TextChoice, otherGrade[i]);
    }
    for (int i = 0; i < 3; ++i)
        add(wxString::Format("IND_PROGRAM%d", i + 1), Kind::FreeText, programme[i]);
    for (int i = 0; i < 3; ++i)
        add(wxString::Format("OSIAGNIECIA%d", i + 1), Kind::FreeText, achievement[i]);
    add("GODZ_OPUSZCZONE", Kind::Masked, hoursTotal);
    add("GODZ_OPUSZONE_NIEUSPRAW", Kind::Masked, hoursUnexcused);
    for (int k = 0; k < kExamLineCount; ++k)
    {
        const TExamLine& line = examPanel->lines[k];
        const int slot = kExtendedSubjectCount + k;
        // The id has to come before the name: LoadFromRow looks at the id already loaded to decide
        // whether the name is shown.
        add(Suffixed("ID_PRZEDM_EGZAMIN", k), Kind::SubjectId, line.subject, slot);
        add(Suffixed("PRZEDM_EGZAMIN", k), Kind::SubjectName, line.subject, slot);
        add(Suffixed("EGZAMIN_TYP", k), Kind::IdChoice, line.type);
        add(Suffixed("EGZAMIN_OCENA", k), Kind::IdChoice, line.grade);
        add(Suffixed("EGZAMIN_DATA", k), Kind::Date, line.date);
    }
    add("UCHWALA_DATA", Kind::Date, resolutionDate);
    add("UCHWALA_PROMOWANY", Kind::IdChoice, resolutionResult);
    for (int q = 0; q < 2; ++q)
    {
        const Qualification& exam = qualification[q];
        // Stored by its text although the list has ids, unlike the grade and resolution lists.
        add(Suffixed("EGZAMIN_KWAL_TYP", q), Kind::TextChoice, exam.type);
        add(Suffixed("EGZAMIN_KWAL_NR_SWIAD", q), Kind::FreeText, exam.number);
        add(Suffixed("EGZAMIN_KWAL_ORGAN", q), Kind::FreeText, exam.body);
        add(Suffixed("EGZAMIN_KWAL_NAZWA", q), Kind::FreeText, exam.name);
        add(Suffixed("EGZAMIN_KWAL_JEST", q), Kind::Flag, exam.planned);
    }
    add("EGZAMIN_8_KLASA", Kind::FreeText, eighthGrade);
}

// Puts one stored text into its control, or into subjectIds for a subject id. The casts trust that
// kind and control were paired correctly in BuildBindings.
void TPOcenyDodDane::LoadValue(const Binding& b, const wxString& value)
{
    switch (b.kind)
    {
    case Kind::Position:
    {
        const long position = StrToLongOrZero(value);
        auto* choice = static_cast<wxChoice*>(b.control);
        // A position outside the list clears the selection instead of reaching wxChoice. With
        // seven entries, "6" selects the last one, while "7" and "-1" select nothing.
        choice->SetSelection(position >= 0 && position < long(choice->GetCount()) ? int(position)
                                                                                  : wxNOT_FOUND);
        break;
    }
    case Kind::SubjectName:
        static_cast<wxTextCtrl*>(b.control)->SetValue(value);
        break;
    case Kind::SubjectId:
        subjectIds[b.slot] = StrToLongOrZero(value);
        break;
    case Kind::IdChoice:
        static_cast<wxComboBoxId*>(b.control)->SelectId(StrToLongOrZero(value));
        break;
    case Kind::TextChoice:
        if (auto* box = dynamic_cast<wxComboBoxId*>(b.control))
        {
            // The match is case-sensitive. A text that isn't in the list leaves the selection
            // unchanged.
            const int at = box->FindString(value, true);
            if (at != wxNOT_FOUND)
                box->SetSelection(at);
        }
        else
            static_cast<wxComboBox*>(b.control)->SetValue(value);
        break;
    case Kind::FreeText:
        static_cast<wxTextCtrl*>(b.control)->SetValue(value);
        break;
    case Kind::Masked:
        static_cast<wxMaskedTextCtrl*>(b.control)->SetValue(value);
        break;
    case Kind::Date:
    {
        // A whole date stored in either format is shown in the operator's.
        const wxDateTime day = ParseDate(value);
        static_cast<wxMaskedTextCtrl*>(b.control)->SetValue(day.IsValid() ? FormatDate(day) : value);
        break;
    }
    case Kind::Flag:
        // Only the exact text "1" ticks the box; an empty value unticks it.
        static_cast<wxCheckBox*>(b.control)->SetValue(value == "1");
        break;
    }
}

// The counterpart of LoadValue: gives the text to be written for a control's present state, blank
// ones included.
wxString TPOcenyDodDane::StoredValue(const Binding& b) const
{
    switch (b.kind)
    {
    case Kind::Position:
        // Without a selection this gives "-1", which LoadValue turns back into no selection.
        return wxString::Format("%d", static_cast<wxChoice*>(b.control)->GetSelection());
    case Kind::SubjectName:
    case Kind::FreeText:
        return static_cast<wxTextCtrl*>(b.control)->GetValue();
    case Kind::SubjectId:
        return wxString::Format("%ld", subjectIds[b.slot]);
    case Kind::IdChoice:
        return wxString::Format("%ld", static_cast<wxComboBoxId*>(b.control)->GetSelectedId());
    case Kind::TextChoice:
        return static_cast<wxComboBox*>(b.control)->GetValue();
    case Kind::Masked:
    case Kind::Date:
        return static_cast<wxMaskedTextCtrl*>(b.control)->GetEnteredText();
    case Kind::Flag:
        return static_cast<wxCheckBox*>(b.control)->GetValue() ? "1" : "0";
    }
    return wxString();
}

// Decides which values ApplyEnteredToRow may write. It is stricter than StoredValue, which has a
// text such as "0" even for an untouched control.
bool TPOcenyDodDane::IsEntered(const Binding& b) const
{
    switch (b.kind)
    {
    case Kind::Position:
        // Tests the text and not the position, so that the blank entry at position 0 counts as not
        // entered, just like no selection.
        return !static_cast<wxChoice*>(b.control)->GetStringSelection().empty();
    case Kind::SubjectId:
        return subjectIds[b.slot] != 0;
    case Kind::IdChoice:
        // Either a nonzero id or a visible text is enough; the blank entry with id 0 has neither.
        return static_cast<wxComboBoxId*>(b.control)->GetSelectedId() != 0 ||
               !static_cast<wxComboBoxId*>(b.control)->GetValue().empty();
    case Kind::Flag:
        // Written for many pupils only when ticked: an unticked box leaves
        // each pupil's own.
        return static_cast<wxCheckBox*>(b.control)->GetValue();
    default:
        return !StoredValue(b).empty();
    }
}

void TPOcenyDodDane::LoadFromRow(TEngineRecordset& rows)
{
    // The row set is remembered, not copied, and so must outlive the form's last store. Storing
    // goes to the row that is current then, which need not be the one loaded.
    rowSet = &rows;
    for (const Binding& b : bindings)
    {
        const wxString value = rows.GetField(b.name);
        // An exam line's name only goes with a subject id.
        if (b.kind == Kind::SubjectName && b.slot >= kExtendedSubjectCount && subjectIds[b.slot] == 0)
            continue;
        LoadValue(b, value);
    }
}

// Unlike a row, the answer isn't asked for subject names: they are looked up by id, with one
// engine query for each subject that is set.
bool TPOcenyDodDane::LoadFromAnswer(TEngineQuery& query)
{
    answer = &query;
    for (const Binding& b : bindings)
    {
        if (b.kind == Kind::SubjectName)
            continue;
        LoadValue(b, query.GetField(b.name));
        if (b.kind == Kind::SubjectId && subjectIds[b.slot] != 0)
        {
            int failed = 0;
            const wxString name = GetCategoryName(subjectIds[b.slot], failed);
            if (failed)
            {
                // A failed lookup ends the load, so the attributes after this one haven't been
                // loaded. The caller has to look at the result before using the form.
                static_cast<wxTextCtrl*>(b.control)->SetValue(wxString());
                return false;
            }
            static_cast<wxTextCtrl*>(b.control)->SetValue(name);
        }
    }
    return true;
}

// Writes all attributes, so a field the user emptied also empties the stored one. If both a row
// set and an answer are attached, both receive the values.
bool TPOcenyDodDane::StoreToRecord()
{
    if (rowSet != nullptr)
        for (const Binding& b : bindings)
            rowSet->SetField(rowSet->GetCurrentRow(), b.name, StoredValue(b));
    if (answer != nullptr)
        for (const Binding& b : bindings)
            answer->SetField(b.name, StoredValue(b));
    return true;
}

// Names the target without loading from it, so the form keeps its present entries for
// ApplyEnteredToRow.
void TPOcenyDodDane::AttachRowSet(TEngineRecordset& rows)
{
    rowSet = &rows;
}

// Writes only what was entered and leaves the row's other attributes alone. To serve many pupils,
// the caller moves the row set to each row and calls this again. With no row set it does nothing
// and reports success.
bool TPOcenyDodDane::ApplyEnteredToRow()
{
    if (rowSet == nullptr)
        return true;
    for (const Binding& b : bindings)
        if (IsEntered(b))
            rowSet->SetField(rowSet->GetCurrentRow(), b.name, StoredValue(b));
    return true;
}

void TPOcenyDodDane::PickSubject(int slot)
{
    // The picker is supplied from outside through a hook; as long as none is set, the buttons do
    // nothing.
    if (!SubjectPickerHook())
        return;
    // A cancelled choice keeps the subject chosen before.
    const long id = SubjectPickerHook()(this);
    if (id == 0)
        return;
    int failed = 0;
    // The picker returns only an id, so the name to show is read from the engine.
    const wxString name = GetCategoryName(id, failed);
    SetSubject(slot, id, name);
}
} // namespace szk
