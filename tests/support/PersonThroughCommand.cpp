/*
 * Saves a person and a client in one engine transaction and returns the id the engine reports.
 */
#include "tests/support/PersonThroughCommand.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include <gtest/gtest.h>

namespace szk::test
{
long AddPersonThroughCommand(const wxString& window, const wxString& surname, const wxString& name,
                             const wxString& client, const wxString& person, const wxString& more)
{
    long id = 0;
    // Mind the order: person goes into OSOBA_NOWA and client into KLIENT_NOWY, although client
    // comes first among the parameters; more follows both, still inside the transaction.
    const wxString command =
        FormatCommand("<TRANSAKCJA TYP=\"%s\"><OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"%s\" "
                      "STATUS=\"1\" %s/><KLIENT_NOWY %s/>%s</TRANSAKCJA>",
                      window, surname, name, XmlFragment{person}, XmlFragment{client}, XmlFragment{more});
    if (!EngineSetId(command, id, false))
    {
        ADD_FAILURE() << "not saved: " << command << "\n" << LastEngineMessage;
        return 0;
    }
    return id;
}
} // namespace szk::test
