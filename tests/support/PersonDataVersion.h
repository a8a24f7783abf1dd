// A dated version of a person's data added as the user does: the side
// tree's data history of the person, "Dodaj", the day set, OK.
#pragma once
#include "core/CommandIds.h"
#include "forms/TFDaneHist.h"
#include "forms/TFDaneHistLista.h"
#include "lists/TListaToolBar.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/ScriptedEngine.h"
#include <functional>
#include <wx/testing.h>

namespace szk::test
{
inline void AddPersonDataVersion(TMain& main, long client, const std::function<void(TFDaneHist&)>& setDay)
{
    main.currentClientId = client;
    wxTEST_DIALOG(main.GetSideTreeDispatcher().Dispatch(TreePupilDataHistory),
                  ExpectAnswered<TFDaneHistLista>(
                      [](TFDaneHistLista& list)
                      {
                          wxCommandEvent add(wxEVT_MENU, ListToolAdd);
                          list.ProcessWindowEvent(add);
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFDaneHist>(
                      [&setDay](TFDaneHist& hist)
                      {
                          setDay(hist);
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          hist.ProcessWindowEvent(ok);
                          return hist.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
                      }),
                  ExpectBox(L"Dane zostały zapisane", "Informacja"));
}
} // namespace szk::test
