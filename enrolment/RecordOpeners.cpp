/*
 * Opens the modal dialogs for changing the register book, deleting data, admitting candidates,
 * merging persons and searching by e-mail. Most are built on the stack for one use and are given
 * their group or client before being shown. The admission dialog instead comes from a WindowAhead
 * shared by all its openings, and a successor is requested after each use that has a parent.
 */
#include "enrolment/RecordOpeners.h"
#include "core/MainWindowHost.h"
#include "enrolment/TFPrzyjecieKandydatow.h"
#include "enrolment/TFSzukajEmail.h"
#include "enrolment/TFUczenScalenieDanych.h"
#include "enrolment/TFUsunDanychUczniow.h"
#include "enrolment/TFZmKsiegiUczniow.h"
#include "forms/WindowAhead.h"

#include <memory>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The admission dialog is made ahead, untouched and hidden, once the one
// before has closed and the program idles: the next opening only reads the
// group's candidates into it.
WindowAhead& AdmissionAhead()
{
    // Made once, at the first call, and kept for the rest of the run. The lambda is just the
    // recipe for a dialog; no window is made on this line.
    static WindowAhead ahead([](wxWindow* parent)
                             { return new TFPrzyjecieKandydatow(parent, wxID_ANY, wxEmptyString); });
    return ahead;
}
} // namespace SZK_LOCAL
} // namespace

void OpenRegisterBookChange(wxWindow* parent, long groupId)
{
    TFZmKsiegiUczniow dialog(parent, wxID_ANY, wxEmptyString);
    dialog.SetGroup(groupId);
    dialog.ShowModal();
}

// The wards flag changes only the word used for the persons; the dialog class and the group passed
// to it stay the same.
void OpenDeletePupilsData(wxWindow* parent, long groupId, bool wards)
{
    TFUsunDanychUczniow dialog(parent, wxID_ANY, wxEmptyString);
    if (wards)
        dialog.NamePersons(_(L"wychowanków"));
    dialog.BuildListCommand(groupId);
    dialog.ShowModal();
}

void OpenDeleteResidentsData(wxWindow* parent, long groupId)
{
    TFUsunDanychMieszkancow dialog(parent, wxID_ANY, wxEmptyString);
    dialog.NamePersons(_(L"mieszkańców"));
    dialog.BuildListCommand(groupId);
    dialog.ShowModal();
}

void OpenCandidateAdmission(wxWindow* parent, long groupId, bool ownGroups)
{
    std::unique_ptr<TFPrzyjecieKandydatow> dialog(
        SZK_LOCAL::AdmissionAhead().Take<TFPrzyjecieKandydatow>(parent));
    // The mode is set on a dialog that is destroyed below, so an opening in own-group mode can't
    // affect the next one.
    if (ownGroups)
        dialog->SetOwnGroupMode();
    dialog->SetGroup(groupId);
    dialog->ShowModal();
    // Destroyed now rather than at the end of the function, so the old window is gone before the
    // next is requested.
    dialog.reset();
    if (parent)
        SZK_LOCAL::AdmissionAhead().Want(parent);
}

void OpenPersonMerge(wxWindow* parent, long clientId)
{
    TFUczenScalenieDanych dialog(parent, wxID_ANY, wxEmptyString);
    if (dialog.Load(clientId))
        dialog.ShowModal();
}

void OpenEmailSearch(MainWindowHost& host)
{
    TFSzukajEmail dialog(host.GetHostWindow(), wxID_ANY, wxEmptyString);
    if (dialog.ShowModal() == wxID_OK)
        host.ShowHtml(dialog.GetResultHtml());
}
} // namespace szk
