/*
 * Adds one group, chosen in the picker, to the list of a person's active teacher record. It reads
 * the teacher and the present list, rebuilds the list with the new group at the end, and writes
 * client and list in a single transaction. Every way out before the write returns 0 and changes
 * nothing.
 */
#include "people/TeacherGroupAssignment.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "lists/TWyborGrupy.h"
#include "people/TTeacherInfo.h"
#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace szk
{
long AssignTeacherToOwnGroup(wxWindow* parent, long personId)
{
    TWyborGrupy* picker = GroupPickerInstance();
    picker->SetSelectionMode(TGroupSelectionMode::Any);
    if (picker->ShowModal() != wxID_OK)
        return 0;
    const long chosen = picker->GetSelectedId();

    TTeacherInfo teacher;
    // The order matters: the list is looked up by the client id that the search finds.
    if (!teacher.FindActiveByPerson(personId) || !teacher.LoadSchoolList())
        return 0;
    // The list is written whole: the groups the teacher has and the new one.
    wxString entries;
    // With list id 0 the list query was not run, so there are no rows to copy.
    if (teacher.GetSchoolListId() != 0)
    {
        TEngineRecordset rows;
        rows.AttachQuery(teacher.GetSchoolList());
        for (rows.First(); !rows.Eof(); rows.Next())
        {
            const long group = StrToLong(rows.GetField("ID_KATEGORIA"));
            if (group == chosen)
            {
                wxMessageBox(_(L"Wybrany kierunek/grupa jest już na liście grup nauczyciela"),
                             _(L"Ostrzeżenie"), wxOK | wxICON_WARNING, parent);
                return 0;
            }
            entries += FormatCommand("<KATEGORIA ID=\"%ld\"/>", group);
        }
    }
    // A teacher with groups 5 and 8 who gets 12 is sent three KATEGORIA entries: 5, 8, 12. Sending
    // 12 alone would lose the other two.
    entries += FormatCommand("<KATEGORIA ID=\"%ld\"/>", chosen);
    // An existing list is edited under its id; otherwise a new one is made with TYP 3, the type
    // TTeacherInfo looks lists up by.
    const wxString head =
        teacher.GetSchoolListId() != 0
            ? FormatCommand("<KTG_LISTA_EDYTUJ ID_KTG_LISTA=\"%ld\"/>", teacher.GetSchoolListId())
            : FormatCommand("<KTG_LISTA_NOWA TYP=\"%d\"/>", 3);
    // The client goes with the counter read just now with the teacher.
    TEngineQuery write;
    // ID_DANE, STATUS and ZMIANA_NR go back just as LoadClient read them. Head and entries are
    // finished command text, so they are passed as XmlFragment.
    if (!write.ExecuteWrite(FormatCommand(
            "<TRANSAKCJA TYP=\"NAUCZYCIEL\"><KLIENT_EDYTUJ ID_KLIENT=\"%ld\" "
            "ID_DANE=\"%ld\" STATUS=\"%ld\" ZMIANA_NR=\"%s\"/><KTG_LISTA TYP_AKCJI=\"ZAPIS\">%s%s"
            "</KTG_LISTA></TRANSAKCJA>",
            teacher.GetClientId(), teacher.GetPersonId(), teacher.GetStatus(), teacher.GetChangeCounter(),
            XmlFragment{head}, XmlFragment{entries})))
        return 0;
    return teacher.GetClientId();
}
} // namespace szk
