/*
 * Builds the XML text that saves a grade list, working only on the values passed in.
 * BuildGradeListSaveCommand joins four parts in a fixed order: the list with its persons, its
 * subject list, an edit element for a stored list, and the rows with their grades. Ids of 0 in the
 * header choose the "new" elements instead of the "edit" ones. The subject lines arrive ready
 * made, normally from BuildGradeListSubjectElement, and go in as they are.
 */
#include "grades/grid/GradeListSaveCommand.h"
#include "core/CommandText.h"
#include "engine/include/GradeListCertificateColumns.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Moves percent columns into an id range of their own, so a subject's attendance and its ordinary
// grade do not share an id. This relies on real subject ids staying below 100000.
constexpr long kAttendanceIdOffset = 100000;
constexpr int kPercentGradeType = 5;
// Equal to the percent grade type only by value; this one is the TYP of a subject list, so the two
// must not be merged.
constexpr int kOwnSubjectListType = 5;

wxString FieldOf(const TGradeListFields& fields, const wxString& name)
{
    // The first entry wins if a name occurs twice, and a missing name gives an empty string.
    for (const auto& [key, value] : fields)
        if (key == name)
            return value;
    return wxString();
}
} // namespace SZK_LOCAL
} // namespace

const std::vector<wxString>& GradeListCertificateAttributes()
{
    // Built once on the first call, so the returned reference stays valid. The names and their
    // order come from the shared wire table, and a change there changes the row elements below.
    static const std::vector<wxString> names = {wire::kGradeListCertificateColumns.begin(),
                                                wire::kGradeListCertificateColumns.end()};
    return names;
}

const std::vector<wxString>& GradeListSubjectFields()
{
    static const std::vector<wxString> names = {
        "ID_PRZEDMIOT",
        "LICZBA",
        "TYP_ZAJEC",
        "TYP_OCENY",
        "OCENA_PROMOCJA",
        "ZALICZENIE",
        "ZAL_OCENA",
        "ZAL_PROMOCJA",
        "EGZAMIN",
        "EGZAMIN_OCENA",
        "EGZAMIN_PROMOCJA",
        "EGZAMIN_PISEMNY",
        "EGZ_PISEMNY_OCENA",
        "EGZ_PISEMNY_PROMOCJA",
        "EGZAMIN_LACZNA",
        "EGZ_LACZNA_OCENA",
        "EGZ_LACZNA_PROMOCJA",
        "PRACA_KONCOWA",
        "PRACA_OCENA",
        "PRACA_PROMOCJA",
        "ANALIZA_EGZ_ZAWOD",
        "PRZESUNIECIE",
        "FREKWENCJA",
    };
    return names;
}

wxString BuildGradeListSubjectElement(const TGradeListFields& subject)
{
    // The field list drives the loop, not the input: the attributes always come out complete and
    // in the same order, and input fields with other names are dropped.
    wxString out = "<PRZEDMIOT";
    for (const wxString& name : GradeListSubjectFields())
        out += FormatCommand(" %s=\"%s\"", name, SZK_LOCAL::FieldOf(subject, name));
    return out + "/>\n";
}

wxString BuildGradeRegisterListPart(const TGradeListHeader& h, const std::vector<TGradeListPerson>& persons)
{
    wxString out = "<KL_LISTA TYP_AKCJI=\"ZAPIS\">\n";
    // A new list has neither an id nor a change counter to send. A stored one carries both, the
    // counter being the value read with the list.
    if (h.gradeListId == 0)
        out +=
            FormatCommand("<KL_LISTA_NOWA TYP=\"%d\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" NADRZEDNA=\"%ld\" "
                          "ID_ZAWOD=\"%ld\"/>\n",
                          h.listType, h.groupId, h.periodCode, h.registerListId, h.vocationId);
    else
        out += FormatCommand(
            "<KL_LISTA_EDYTUJ ID_KL_LISTA=\"%ld\" TYP=\"%d\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" "
            "NADRZEDNA=\"%ld\" ID_ZAWOD=\"%ld\" ZMIANA_NR=\"%s\"/>\n",
            h.gradeListId, h.listType, h.groupId, h.periodCode, h.registerListId, h.vocationId,
            h.changeCounter);
    for (const TGradeListPerson& p : persons)
        out += FormatCommand(
            "<KLIENT ID_KLIENT=\"%s\" POZYCJA=\"%s\" NAZWISKO=\"%s\" IMIE=\"%s\" STATUS=\"%s\"/>\n", p.id,
            p.position, p.surname, p.firstName, p.status);
    return out + "</KL_LISTA>\n";
}

wxString BuildGradeSubjectListPart(const TGradeListHeader& h, const wxString& subjectElements)
{
    wxString out = "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\">\n";
    // Decided by the subject list's own id, not by gradeListId, so a stored grade list without its
    // own subject list still gets a new one here. Only the edit form names the grade list, in
    // ID_KLIENT.
    if (h.ownSubjectListId != 0)
        out += FormatCommand("<PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"%ld\" TYP=\"%d\" ID_KLIENT=\"%ld\" "
                             "ID_OKRES=\"%ld\" PARINT1=\"%d\" NADRZEDNA=\"%ld\" />\n",
                             h.ownSubjectListId, SZK_LOCAL::kOwnSubjectListType, h.gradeListId, h.periodCode,
                             h.hasAttendanceColumn, h.parentSubjectListId);
    else
        out += FormatCommand(
            "<PRZEDM_LISTA_NOWA TYP=\"%d\" ID_OKRES=\"%ld\" PARINT1=\"%d\" NADRZEDNA=\"%ld\" />\n",
            SZK_LOCAL::kOwnSubjectListType, h.periodCode, h.hasAttendanceColumn, h.parentSubjectListId);
    // The subject lines are finished markup and are appended unescaped, so a caller must have
    // escaped the values inside them.
    return out + XmlFragment{subjectElements}.text + "</PRZEDM_LISTA>\n";
}

wxString BuildGradeRows(const TGradeListHeader& h, const std::vector<TGradeListRow>& rows)
{
    wxString out;
    for (const TGradeListRow& row : rows)
    {
        // Every certificate attribute is written, empty when the row lacks it. Each ends with a
        // space, which keeps it apart from the next one and from the closing "/>".
        wxString certificate;
        for (const wxString& name : GradeListCertificateAttributes())
        {
            wxString value;
            for (const auto& [key, v] : row.certificate)
                if (key == name)
                {
                    value = v;
                    break;
                }
            certificate += FormatCommand("%s=\"%s\" ", name, value);
        }
        // An empty attendance is sent as -1, which keeps "none" distinct from an attendance of 0.
        // The certificate text is passed as an XmlFragment because it is already built from
        // attributes.
        out +=
            FormatCommand("<OCENA_LISTA_NOWA ID_KLIENT=\"%s\" ID_OKRES=\"%ld\" TYP=\"%d\" STATUS=\"%s\" "
                          "FREKWENCJA=\"%s\" %s/>\n",
                          row.person.id, h.periodCode, h.rowType, row.person.status,
                          row.attendance.empty() ? wxString("-1") : row.attendance, XmlFragment{certificate});
        // The row element is closed already, so the grades follow it as siblings and carry no
        // person id. Only their position ties them to the person, and they must come directly
        // after that row.
        for (const TGradeListGrade& g : row.grades)
        {
            long subject = g.subjectId;
            // The range check prevents adding the offset twice, as TGradeColumn may have added it
            // already: 12 becomes 100012, and 100012 stays.
            if (g.gradeType == SZK_LOCAL::kPercentGradeType && subject < SZK_LOCAL::kAttendanceIdOffset)
                subject += SZK_LOCAL::kAttendanceIdOffset;
            out += FormatCommand("<OCENA ID_PRZEDMIOT=\"%ld\" PRZEDM_TYP=\"%d\" OCENA=\"%s\" "
                                 "TYP_OCENY=\"%d\" OCENA_OPIS=\"%s\"/>\n",
                                 subject, g.partKind, g.stored, g.gradeType, g.description);
        }
    }
    return out;
}

wxString BuildGradeListEditElement(const TGradeListHeader& h)
{
    // Tests the same id as the KL_LISTA part, so both agree on whether the list is new, and both
    // send the same counter.
    return h.gradeListId != 0 ? FormatCommand("<LISTA_OCEN_EDYTUJ ID_KL_LISTA=\"%ld\" ZMIANA_NR=\"%s\"/>\n",
                                              h.gradeListId, h.changeCounter)
                              : wxString();
}

wxString BuildGradeListSaveCommand(const TGradeListHeader& h, const std::vector<TGradeListPerson>& persons,
                                   const wxString& subjectElements, const std::vector<TGradeListRow>& rows)
{
    wxString out = "<OCENA_LISTA TYP_AKCJI=\"ZAPIS\">";
    out += BuildGradeRegisterListPart(h, persons);
    out += BuildGradeSubjectListPart(h, subjectElements);
    out += BuildGradeListEditElement(h);
    out += BuildGradeRows(h, rows);
    return out + "</OCENA_LISTA>";
}
} // namespace szk
