/*
 * Exercises the functions that walk a window tree and move values between bound controls and data:
 * two loaders (from an XML answer and from a recordset row), one writer of XML and one writer of a
 * field map. The fixture builds one form, feeds it scripted engine replies through a query, and
 * the tests compare control values with the data on the other side. Controls are matched to data
 * by window name, so the names given at creation decide which field each one reads or writes.
 * Dates follow the session format, a global that the fixture sets and puts back.
 */
#include "controls/FormWalkers.h"
#include "controls/wxXmlBoolComboBox.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlDatePickerCtrl.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "tests/controls/KeyInput.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

using namespace szk;
using namespace szk::test;

namespace
{
// A record form: a panel of every bound kind, a combo box without a field
// name, and a notebook page holding a panel with one more text field.
class FormWalkersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SessionDateFormat = "dd-mm-yyyy";
        // Entries are an id, a dollar sign and the text shown: "22$Czechy" is selected by id 22
        // and displays "Czechy". The first entry has id 0 and no text.
        countries.Add("0$");
        countries.Add("15$Polska");
        countries.Add("22$Czechy");
        wxWindow* p = window.panel;
        name = new wxXmlTextCtrl(p, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                 "NAZWA");
        date = new wxXmlMaskedTextCtrl(p, wxID_ANY);
        date->SetName("DATA");
        date->SetMask("dd-mm-yyyy");
        // Given no name here, so it keeps the toolkit's default "comboBox", which the tests below
        // look for.
        freeCombo = new wxXmlComboBox(p, wxID_ANY, "stary");
        country = new wxXmlComboBox(p, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                    wxCB_READONLY, wxDefaultValidator, "ID_KRAJ");
        country->SetIdList(countries);
        consent = new wxXmlBoolComboBox(p, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                        wxCB_READONLY, wxDefaultValidator, "ZGODA");
        sms = new wxXmlCheckBox(p, wxID_ANY, "SMS", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                "SMS");
        born = new wxXmlDatePickerCtrl(p, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                       wxDP_DROPDOWN, wxDefaultValidator, "DATA_UR");
        auto* book = new wxNotebook(p, wxID_ANY);
        auto* page = new wxPanel(book);
        auto* inner = new wxPanel(page);
        // Sits two panels below the notebook, so its value is reached only if the walkers descend
        // through every level and not just the direct children.
        notes = new wxXmlTextCtrl(inner, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "UWAGI");
        book->AddPage(page, "Inne");
    }
    void TearDown() override { SessionDateFormat = savedFormat; }

    // The reply has to be queued before the query runs. A failed assertion here leaves only this
    // helper, and the calling test goes on.
    void Answer(const wxString& inner)
    {
        engine.Answer(OkData(inner));
        ASSERT_TRUE(query.Execute("<DANE/>"));
    }
    // Builds a reply with one row: the column names go into the description, the values into the
    // table. Both arguments are split at commas and put in unescaped, so a value with a comma
    // would become two cells and shift the ones after it.
    static wxString Table(const wxString& columns, const wxString& row)
    {
        wxString desc, cells;
        for (const wxString& c : wxSplit(columns, ','))
            desc += "<td type=\"1\">" + c + "</td>";
        for (const wxString& v : wxSplit(row, ','))
            cells += "<td>" + v + "</td>";
        return wxString::Format("<PAR ROWS=\"1\" COLS=\"%zu\"/><DESC>", wxSplit(columns, ',').size()) + desc +
               "</DESC><TABLE><tr>" + cells + "</tr></TABLE>";
    }

    // Initialised when the fixture is constructed, before SetUp changes the global, so it holds
    // the format to restore.
    wxString savedFormat = SessionDateFormat;
    ScriptedEngine engine;
    // Declared after the engine it refers to, so it is destroyed first.
    ScopedMainEngine scope{engine};
    TEngineQuery query;
    ControlFrame window;
    wxArrayString countries;
    // These pointers are set in SetUp. The controls belong to their parent windows, so the fixture
    // does not delete them.
    wxXmlTextCtrl* name;
    wxXmlMaskedTextCtrl* date;
    wxXmlComboBox* freeCombo;
    wxXmlComboBox* country;
    wxXmlBoolComboBox* consent;
    wxXmlCheckBox* sms;
    wxXmlDatePickerCtrl* born;
    wxXmlTextCtrl* notes;
};
} // namespace

TEST_F(FormWalkersTest, LoadFromAnswerAndWriteAttributes)
{
    // The answer carries dates as year-month-day, while the masked field and the XML written later
    // show them in the session format: 2024-11-05 becomes 05-11-2024.
    Answer("<REKORD><NAZWA>Nowak &amp; S-ka</NAZWA><DATA>2024-11-05</DATA><ID_KRAJ>22</ID_KRAJ>"
           "<ZGODA>1</ZGODA><SMS>1</SMS><DATA_UR>2001-02-03</DATA_UR><UWAGI>uwaga</UWAGI></REKORD>");
    LoadFormFromAnswer(window.panel, query);
    EXPECT_EQ("Nowak & S-ka", name->GetValue());
    EXPECT_EQ("05-11-2024", date->GetValue());
    EXPECT_EQ("", freeCombo->GetValue()); // loaded from the absent field "comboBox"
    EXPECT_EQ(22, country->GetSelectedId());
    EXPECT_EQ(1, consent->GetState());
    EXPECT_TRUE(sms->GetValue());
    EXPECT_EQ(wxDateTime(3, wxDateTime::Feb, 2001), born->GetValue());
    EXPECT_EQ("uwaga", notes->GetValue()); // inside a notebook page

    freeCombo->SetValue("wolny tekst");
    const wxString xml = FormToXml(window.panel, false);
    const char* pieces[] = {"NAZWA=\"Nowak &amp; S-ka\" ",
                            "DATA=\"05-11-2024\" ",
                            "ID_KRAJ=\"22\" ",
                            "ZGODA=\"1\" ",
                            "SMS=\"1\" ",
                            "DATA_UR=\"03-02-2001\" ",
                            "UWAGI=\"uwaga\" "};
    // Each search starts where the previous piece ended, so the attributes must come in the order
    // the controls were created, each followed by a blank.
    size_t at = 0;
    for (const char* piece : pieces)
    {
        const size_t found = xml.find(piece, at);
        ASSERT_NE(wxString::npos, found) << piece << " in " << xml;
        at = found + strlen(piece);
    }
    // The combo box holds text by now, yet neither its default name nor its text may reach the
    // XML.
    EXPECT_EQ(wxString::npos, xml.find("comboBox"));
    EXPECT_EQ(wxString::npos, xml.find("wolny"));

    const wxString fields = FormToXml(window.panel, true);
    for (const char* piece :
         {"<POLE NAZWA=\"NAZWA\" WARTOSC=\"Nowak &amp; S-ka\"/>",
          "<POLE NAZWA=\"DATA\" WARTOSC=\"05-11-2024\"/>", "<POLE NAZWA=\"ID_KRAJ\" WARTOSC=\"22\"/>",
          "<POLE NAZWA=\"ZGODA\" WARTOSC=\"1\"/>", "<POLE NAZWA=\"SMS\" WARTOSC=\"1\"/>",
          "<POLE NAZWA=\"DATA_UR\" WARTOSC=\"03-02-2001\"/>", "<POLE NAZWA=\"UWAGI\" WARTOSC=\"uwaga\"/>"})
        EXPECT_NE(wxString::npos, fields.find(piece)) << piece;
    EXPECT_EQ(wxString::npos, fields.find("comboBox"));
}

TEST_F(FormWalkersTest, FieldFormOfOneTextControl)
{
    auto* panel = new wxPanel(window.panel);
    auto* text = new wxXmlTextCtrl(panel, wxID_ANY, "a&b", wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, "NAZWA");
    EXPECT_EQ("<POLE NAZWA=\"NAZWA\" WARTOSC=\"a&amp;b\"/> ", FormToXml(panel, true));
    auto* check =
        new wxXmlCheckBox(panel, wxID_ANY, "B", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "B");
    check->SetValue(true);
    text->SetValue("x");
    // Each child adds a blank after its own piece and its subtree.
    EXPECT_EQ("NAZWA=\"x\" B=\"1\" ", FormToXml(panel, false));
}

TEST_F(FormWalkersTest, WindowsWithoutBoundControlsGiveBlanks)
{
    auto* panel = new wxPanel(window.panel);
    auto* inner = new wxPanel(panel);
    new wxStaticText(inner, wxID_ANY, "a");
    new wxStaticText(panel, wxID_ANY, "b");
    // One blank comes from the text inside the inner panel, one from the inner panel itself and
    // one from the second text. The panel passed in adds none.
    EXPECT_EQ("   ", FormToXml(panel, false));
}

TEST_F(FormWalkersTest, LoadFromRowSkipsTheDefaultComboName)
{
    freeCombo->SetValue("stary");
    wxXmlNode* table = nullptr;
    // The row does have a comboBox column with "nowy", so the unchanged text checked below proves
    // the name is skipped, not that the data was lacking. Dates in a row are in the session
    // format, unlike those in an answer.
    Answer(Table("NAZWA,DATA,ID_KRAJ,ZGODA,SMS,DATA_UR,UWAGI,comboBox",
                 "Kowal,05-11-2024,15,0,7,03-02-2001,nic,nowy"));
    table = query.GetAnswer();
    TEngineRecordset rows;
    rows.Attach(table);
    rows.First();
    ASSERT_FALSE(rows.Eof());
    LoadFormFromRow(window.panel, rows);
    EXPECT_EQ("Kowal", name->GetValue());
    EXPECT_EQ("05-11-2024", date->GetValue());
    EXPECT_EQ("stary", freeCombo->GetValue()); // unchanged
    EXPECT_EQ(15, country->GetSelectedId());
    EXPECT_EQ(0, consent->GetState());
    // The column held 7: a value other than 1 ticks the box too.
    EXPECT_TRUE(sms->GetValue());
    EXPECT_EQ(wxDateTime(3, wxDateTime::Feb, 2001), born->GetValue());
    EXPECT_EQ("nic", notes->GetValue());
}

TEST_F(FormWalkersTest, LoadFromRowReportsAMissingColumn)
{
    auto* panel = new wxPanel(window.panel);
    auto* text = new wxXmlTextCtrl(panel, wxID_ANY, "x", wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, "BRAK");
    // A control with an empty name must be passed over silently, as only the box for BRAK is
    // expected.
    new wxXmlTextCtrl(panel, wxID_ANY, "bez nazwy", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                      "");
    Answer(Table("NAZWA", "Kowal"));
    TEngineRecordset rows;
    rows.Attach(query.GetAnswer());
    rows.First();
    wxTEST_DIALOG(LoadFormFromRow(panel, rows), ExpectBox("Brak pola: BRAK"));
    // The missing column empties the field; the earlier "x" does not stay.
    EXPECT_EQ("", text->GetValue());
}

TEST_F(FormWalkersTest, FormToRecordUnderWindowNames)
{
    name->SetValue("  Nowak");
    // The qualified call runs the base class's version, bypassing any override, so the four digits
    // only fill the mask as far as "05-11-".
    date->wxMaskedTextCtrl::SetValue("0511");
    freeCombo->SetValue("wolny");
    country->SelectId(22);
    consent->SetValueText("");
    sms->SetValue(false);
    born->SetValueText("03-02-2001");
    notes->SetValue("n");
    TFieldMap map;
    // One entry that a control will overwrite and one that no control matches, to show that the
    // map is updated and not rebuilt.
    map["NAZWA"] = "poprzednia";
    map["INNE"] = "zostaje";
    FormToRecord(window.panel, map);
    EXPECT_EQ("  Nowak", map["NAZWA"]);
    EXPECT_EQ("05-11-", map["DATA"]); // without date completion
    EXPECT_EQ("wolny", map["comboBox"]);
    EXPECT_EQ("Czechy", map["ID_KRAJ"]); // the text shown, also in id mode
    EXPECT_EQ("", map["ZGODA"]);         // nothing chosen
    EXPECT_EQ("0", map["SMS"]);
    EXPECT_EQ("03-02-2001", map["DATA_UR"]);
    EXPECT_EQ("n", map["UWAGI"]);
    EXPECT_EQ("zostaje", map["INNE"]);
    // A chosen "0" must stay distinct from the empty string recorded above when nothing was
    // chosen.
    consent->SetValueText("0");
    FormToRecord(window.panel, map);
    EXPECT_EQ("0", map["ZGODA"]);
}
