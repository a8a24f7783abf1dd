/*
 * Fills in the new-pupil form and saves it through the form's own event handling, without showing
 * it modally. The three public functions differ only in what they pass to AddThroughForm, which
 * sets the enrolment part first, then the person's fields, then presses OK. A field, list item or
 * candidate box that is not there adds a test failure and gives 0 before anything is saved.
 */
#include "tests/support/PupilThroughForm.h"
#include "controls/wxMaskedTextCtrl.h"
#include "enrolment/TFUczenNowy.h"
#include "forms/TFOsoba.h"
#include "forms/TPStudent.h"
#include <gtest/gtest.h>
#include <utility>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

namespace szk::test
{
namespace
{
long AddThroughForm(wxWindow* parent, long group, const wxString& admission, const wxString& surname,
                    const wxString& name, const std::vector<std::pair<const char*, wxString>>& more,
                    bool candidate)
{
    TFUczenNowy form(parent);
    form.GetEnrolmentPanel()->SetGroup(group);
    form.GetEnrolmentPanel()->admissionDate->SetValue(admission);
    if (candidate)
    {
        wxCheckBox* box = form.GetEnrolmentPanel()->candidateBox;
        if (!box || !box->IsShown())
        {
            ADD_FAILURE() << "no candidate box in the new-pupil form";
            return 0;
        }
        // SetValue changes the box without sending an event, so the tick is sent by hand for the
        // form's handlers to run; SetInt(1) makes the event say checked.
        box->SetValue(true);
        wxCommandEvent ticked(wxEVT_CHECKBOX, box->GetId());
        ticked.SetEventObject(box);
        ticked.SetInt(1);
        box->ProcessWindowEvent(ticked);
    }
    TFOsoba* person = form.GetPersonPanel();
    // The address is the same for every person added here; only the names vary.
    for (const auto& [field, value] : {std::pair<const char*, wxString>{"IMIE", name},
                                       {"NAZWISKO", surname},
                                       {"A_ULICA", "Polna 1"},
                                       {"A_MIEJSCOWOSC", "Opole"}})
    {
        auto* text = wxDynamicCast(person->FindField(field), wxTextCtrl);
        if (!text)
        {
            ADD_FAILURE() << "no field " << field << " in the new-pupil form";
            return 0;
        }
        // ChangeValue sends no text event, unlike the SetValue used for the fields in more, whose
        // handlers do run.
        text->ChangeValue(value);
    }
    // Comes after the fixed fields, so an entry for A_ULICA replaces "Polna 1". The order of the
    // entries counts, as handling one field may affect a later one.
    for (const auto& [field, value] : more)
    {
        wxWindow* control = person->FindField(field);
        if (auto* combo = wxDynamicCast(control, wxComboBox))
        {
            // The item is found by its whole text, ignoring case.
            const int item = combo->FindString(value);
            if (item == wxNOT_FOUND)
            {
                ADD_FAILURE() << "no item " << value << " in " << field;
                return 0;
            }
            combo->SetSelection(item);
            // Choosing an item from code sends no event either; this one carries the item's index
            // as a click in the list would.
            wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
            chosen.SetEventObject(combo);
            chosen.SetInt(item);
            combo->ProcessWindowEvent(chosen);
        }
        else if (auto* text = wxDynamicCast(control, wxTextCtrl))
            text->SetValue(value);
        else
        {
            ADD_FAILURE() << "no field " << field << " in the new-pupil form";
            return 0;
        }
    }
    wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
    press.SetEventObject(&form);
    // Handled before the call returns, so the client id can be read right after it.
    form.ProcessWindowEvent(press);
    return form.GetClientId();
}
} // namespace

long AddPupilThroughForm(wxWindow* parent, long group, const wxString& admission, const wxString& surname,
                         const wxString& name)
{
    return AddThroughForm(parent, group, admission, surname, name, {}, false);
}

long AddPupilThroughForm(wxWindow* parent, long group, const wxString& admission, const wxString& surname,
                         const wxString& name, const std::vector<std::pair<const char*, wxString>>& more)
{
    return AddThroughForm(parent, group, admission, surname, name, more, false);
}

long AddCandidateThroughForm(wxWindow* parent, long group, const wxString& surname, const wxString& name)
{
    // The empty text clears the admission date.
    return AddThroughForm(parent, group, wxString(), surname, name, {}, true);
}
} // namespace szk::test
