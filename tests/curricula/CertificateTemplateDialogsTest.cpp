// The certificate templates offered to a group and the chooser that shows
// them: only templates of the certificate kind, the two messages when none
// is offered, the preselection and its scrolling, OK without a choice.
#include "core/SharedHelpers.h"
#include "core/TEngineRecordset.h"
#include "core/XmlHelpers.h"
#include "core/XmlTextHelpers.h"
#include "grades/gradelists/CertificateTemplates.h"
#include "grades/gradelists/TFOcenySwiadectwo.h"
#include "grades/gradelists/TSwiadectwoToolbar.h"
#include "tests/support/ModalAnswers.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/listbox.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// The values of one row: kind goes into NAZWA, the column that tells certificates from other
// templates, description into OPIS, id into ID_WZORZEC and textId into ID_TEKST.
struct TemplateRow
{
    const char* kind;
    const wchar_t* description;
    long id;
    long textId;
};

// The operator's template list with the given rows, put back afterwards.
class OperatorTemplates
{
public:
    explicit OperatorTemplates(const std::vector<TemplateRow>& rows)
    {
        // The cells written below must keep the order of these columns, with an empty cell for
        // KATEGORIE.
        wxString text =
            wxString::Format("<DATA><PAR ROWS=\"%zu\" COLS=\"5\"/><DESC><td type=\"1\">NAZWA</td>"
                             "<td type=\"1\">OPIS</td><td type=\"3\">ID_WZORZEC</td>"
                             "<td type=\"1\">KATEGORIE</td><td type=\"3\">ID_TEKST</td></DESC><TABLE>",
                             rows.size());
        // Only the description is escaped, so a kind must not contain markup characters.
        for (const TemplateRow& r : rows)
            text << "<tr><td>" << r.kind << "</td><td>" << XmlEscape(r.description) << "</td><td>" << r.id
                 << "</td><td/><td>" << r.textId << "</td></tr>";
        node = ParseXmlText(text + "</TABLE></DATA>");
        // TemplateTable is shared by the whole program, so two of these objects must not overlap:
        // the destructor of either one attaches the empty list for both.
        TemplateTable.Attach(node.get());
    }
    ~OperatorTemplates() { TemplateTable.Attach(empty.get()); }

private:
    std::unique_ptr<wxXmlNode> node;
    std::unique_ptr<wxXmlNode> empty = ParseXmlText(
        "<DATA><PAR ROWS=\"0\" COLS=\"1\"/><DESC><td type=\"1\">NAZWA</td></DESC><TABLE/></DATA>");
};

// Puts one template of another kind first and then count certificates with ids from 100; count may
// be at most 8, the number of names. Only the second certificate, id 101, has a text id other than
// 0. Because of the leading row, certificate 0 is row 1 of the table, so a mix-up of table rows
// and list positions shows in the results.
std::vector<TemplateRow> Certificates(int count)
{
    static const wchar_t* names[] = {L"Świadectwo 1", L"Świadectwo 2", L"Świadectwo 3", L"Świadectwo 4",
                                     L"Świadectwo 5", L"Świadectwo 6", L"Świadectwo 7", L"Świadectwo 8"};
    std::vector<TemplateRow> rows{{"u.umowa", L"Umowa", 90, 0}};
    for (int i = 0; i < count; ++i)
        rows.push_back({"u.swiadectwa", names[i], 100 + i, i == 1 ? 55 : 0});
    return rows;
}
} // namespace

TEST(CertificateTemplates, OnlyCertificatesAreOfferedAndNoneIsReported)
{
    {
        // The block ends the life of this list before the next one is attached.
        OperatorTemplates none({});
        TOfferedTemplates offer;
        wxTEST_DIALOG(EXPECT_FALSE(FillCertificateTemplates(nullptr, 0, offer)),
                      BoxStartingWith(L"Brak zdefiniowanych wzorców świadectw"));
    }
    {
        // Here the list has a row, but not of the certificate kind, which must end in the same
        // message as no rows at all.
        OperatorTemplates others({{"u.umowa", L"Umowa", 90, 0}});
        TOfferedTemplates offer;
        wxTEST_DIALOG(EXPECT_FALSE(FillCertificateTemplates(nullptr, 0, offer)),
                      BoxStartingWith(L"Brak zdefiniowanych wzorców świadectw"));
    }
    OperatorTemplates some(Certificates(2));
    TOfferedTemplates offer;
    EXPECT_TRUE(FillCertificateTemplates(nullptr, 0, offer));
    // The table has three rows, but the offer counts certificates only, from position 0.
    ASSERT_EQ(offer.ids.size(), 2u);
    EXPECT_EQ(offer.ids[0], "100");
    EXPECT_EQ(offer.ids[1], "101");
    EXPECT_EQ(offer.descriptions[1], L"Świadectwo 2");
}

TEST(CertificateTemplates, ChooserPreselectsScrollsAndNeedsAChoice)
{
    OperatorTemplates some(Certificates(8));
    TFOcenySwiadectwo chooser(nullptr);
    EXPECT_EQ(chooser.GetTitle(), L"Wybór świadectwa");
    // Ids start at 100, so template 106 stands at position 6 of the list.
    ASSERT_TRUE(chooser.LoadTemplates(0, 106));
    EXPECT_EQ(chooser.GetTemplates()->GetSelection(), 6);
    // Template 106 has text id 0, and the help tool is off for it.
    EXPECT_FALSE(chooser.GetToolbar()->GetToolEnabled(TSwiadectwoToolbar::Help));
    // A template that is not offered selects the first.
    chooser.SelectTemplate(999);
    EXPECT_EQ(chooser.GetTemplates()->GetSelection(), 0);

    // The user's choice becomes the chosen template; its help text is known.
    chooser.GetTemplates()->SetSelection(1);
    // SetSelection sends no event of its own, so the handler is called by hand, as a click would
    // have it called.
    wxCommandEvent selected(wxEVT_LISTBOX, TFOcenySwiadectwo::ListId);
    chooser.OnTemplateSelected(selected);
    EXPECT_EQ(chooser.GetChosenTemplate(), 101);
    EXPECT_EQ(chooser.GetHelpTextId(), 55);

    chooser.GetTemplates()->SetSelection(wxNOT_FOUND);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    wxTEST_DIALOG(chooser.ProcessWindowEvent(ok), BoxStartingWith(L"Nie zostało wybrane świadectwo"));
    // No selection event follows this time. OK has to read the list itself, or the chosen template
    // would still be 101.
    chooser.GetTemplates()->SetSelection(7);
    chooser.ProcessWindowEvent(ok);
    EXPECT_EQ(chooser.GetReturnCode(), wxID_OK);
    EXPECT_EQ(chooser.GetChosenTemplate(), 107);
}
