#include "enrolment/RecordOpeners.h"
#include "core/MainWindowHost.h"
#include "enrolment/TFPrzyjecieKandydatow.h"
#include "enrolment/TFSzukajEmail.h"
#include "enrolment/TFUczenScalenieDanych.h"
#include "enrolment/TFUsunDanychUczniow.h"
#include "enrolment/TFZmKsiegiUczniow.h"

namespace szk
{
void OpenRegisterBookChange(wxWindow* parent, long groupId)
{
    TFZmKsiegiUczniow dialog(parent, wxID_ANY, wxEmptyString);
    dialog.SetGroup(groupId);
    dialog.ShowModal();
}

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
    TFPrzyjecieKandydatow dialog(parent, wxID_ANY, wxEmptyString);
    if (ownGroups)
        dialog.SetOwnGroupMode();
    dialog.SetGroup(groupId);
    dialog.ShowModal();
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
