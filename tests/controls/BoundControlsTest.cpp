/*
 * Checks the controls that are bound to a field of an XML record, in both directions. Answer puts
 * a record into query, XmlFieldLoad takes the field named like the control from it, and
 * XmlFieldToXml writes the value back, as an attribute for false or as a POLE element for true.
 * Dates depend on the mask of the control or on SessionDateFormat, a shared setting that the
 * fixture sets and restores. The last tests cover class lookup by name, focus changes and real key
 * input.
 */
#include "controls/TKodCtrl.h"
#include "controls/wxXmlBoolComboBox.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlDatePickerCtrl.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "tests/controls/KeyInput.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/uiaction.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Each test gets its own engine, query and window. The controls are children of window.panel,
// which deletes them.
class BoundControlsTest : public ::testing::Test
{
protected:
    // Fixes the day-first order, so that expected dates do not depend on what ran before.
    void SetUp() override { SessionDateFormat = "dd-mm-yyyy"; }
    void TearDown() override { SessionDateFormat = savedFormat; }

    // The query holding a one-record answer with these fields.
    void Answer(const wxString& fields)
    {
        // The answer has to be queued before Execute asks for it. The fields go in as raw XML, so
        // a caller writes "&amp;" for an ampersand.
        engine.Answer(OkData("<REKORD>" + fields + "</REKORD>"));
        ASSERT_TRUE(query.Execute("<DANE/>"));
    }
    // The control name doubles as the field name for loading and writing.
    wxXmlMaskedTextCtrl* Masked(const wxString& mask, const wxString& name)
    {
        auto* c = new wxXmlMaskedTextCtrl(window.panel, wxID_ANY);
        c->SetName(name);
        c->SetMask(mask);
        return c;
    }

    // Initialised when the fixture is constructed, before SetUp overwrites the setting.
    wxString savedFormat = SessionDateFormat;
    ScriptedEngine engine;
    // Must be declared after engine, which it refers to. Members are destroyed in reverse order,
    // so the scope ends while the engine still exists.
    ScopedMainEngine scope{engine};
    TEngineQuery query;
    ControlFrame window;
};
} // namespace

TEST_F(BoundControlsTest, TextControlKeepsTrailingBlanksAndEscapes)
{
    auto* c = new wxXmlTextCtrl(window.panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "NAZWA");
    c->SetValue("  Nowak & \"Syn\"  ");
    // Leading blanks are cut and trailing ones kept; the ampersand and the quotes are escaped so
    // that the text fits into an attribute.
    EXPECT_EQ("Nowak &amp; &quot;Syn&quot;  ", c->GetXmlValue());
    EXPECT_EQ("NAZWA=\"Nowak &amp; &quot;Syn&quot;  \"", c->XmlFieldToXml(false));
    EXPECT_EQ("<POLE NAZWA=\"NAZWA\" WARTOSC=\"Nowak &amp; &quot;Syn&quot;  \"/>", c->XmlFieldToXml(true));

    Answer("<NAZWA>a&amp;b</NAZWA>");
    c->XmlFieldLoad(query);
    EXPECT_EQ("a&b", c->GetValue());
    // The record has no NAZWA field. The control must become empty and not keep the previous
    // "a&b".
    Answer("<INNE>x</INNE>");
    c->XmlFieldLoad(query);
    EXPECT_EQ("", c->GetValue());
}

TEST_F(BoundControlsTest, MaskedDatesCompletedByTheMask)
{
    struct Case
    {
        const char* mask;
        const char* value;
        const char* written;
    };
    // Parts that the mask lacks are filled with 01, and the order follows the mask: "052024" under
    // mm-yyyy gives 01-05-2024, while "202405" under yyyy-mm gives 2024-05-01. "##-###" is no date
    // mask and just gets its dash, and an empty value stays empty instead of becoming a date.
    const Case cases[] = {
        {"mm-yyyy", "052024", "01-05-2024"}, {"yyyy-mm", "202405", "2024-05-01"},
        {"yyyy", "2024", "2024-01-01"},      {"dd-mm-yyyy", "05112024", "05-11-2024"},
        {"##-###", "12345", "12-345"},       {"mm-yyyy", "", ""},
    };
    for (const auto& c : cases)
    {
        auto* masked = Masked(c.mask, "DATA");
        // The qualified call uses the base class's SetValue, which takes the digits without
        // separators.
        masked->wxMaskedTextCtrl::SetValue(c.value);
        EXPECT_EQ(c.written, masked->GetXmlValue()) << c.mask << " " << c.value;
        masked->Destroy();
    }
}

TEST_F(BoundControlsTest, MaskedDatesLoadedInEitherOrder)
{
    struct Case
    {
        const char* mask;
        const char* field;
        const char* shown;
    };
    // The field may come year first or day first, and the mask alone decides what is shown.
    // 2024-11-05 under mm-yyyy loses its day and becomes 11-2024, and an empty field leaves the
    // blank mask.
    const Case cases[] = {
        {"dd-mm-yyyy", "2024-11-05", "05-11-2024"},
        {"dd-mm-yyyy", "05-11-2024", "05-11-2024"},
        {"yyyy-mm-dd", "05-11-2024", "2024-11-05"},
        {"yyyy-mm-dd", "2024-11-05", "2024-11-05"},
        {"mm-yyyy", "2024-11-05", "11-2024"},
        {"yyyy-mm", "05-11-2024", "2024-11"},
        {"yyyy", "2024-11-05", "2024"},
        {"##-###", "12-345", "12-345"},
        {"dd-mm-yyyy", "", "__-__-____"},
    };
    for (const auto& c : cases)
    {
        auto* masked = Masked(c.mask, "DATA");
        Answer(wxString::Format("<DATA>%s</DATA>", c.field));
        masked->XmlFieldLoad(query);
        EXPECT_EQ(c.shown, masked->GetValue()) << c.mask << " " << c.field;
        masked->Destroy();
    }
}

TEST_F(BoundControlsTest, ComboBoxInIdMode)
{
    wxArrayString choices;
    choices.Add("0$");
    choices.Add("15$Polska");
    // The entry is split at its first "$", so the id is 22 and the second "$" stays in the label.
    choices.Add("22$Czechy $ Morawy");
    auto* c = new wxXmlComboBox(window.panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_READONLY, wxDefaultValidator, "ID_KRAJ");
    c->SetIdList(choices);
    ASSERT_EQ(3u, c->GetCount());
    EXPECT_EQ("Czechy $ Morawy", c->GetString(2));

    Answer("<ID_KRAJ>22</ID_KRAJ>");
    c->XmlFieldLoad(query);
    EXPECT_EQ(22, c->GetSelectedId());
    EXPECT_EQ("ID_KRAJ=\"22\"", c->XmlFieldToXml(false));
    EXPECT_EQ("<POLE NAZWA=\"ID_KRAJ\" WARTOSC=\"22\"/>", c->XmlFieldToXml(true));

    // An id not in the list: no selection, written as 0.
    Answer("<ID_KRAJ>99</ID_KRAJ>");
    c->XmlFieldLoad(query);
    // The earlier choice of 22 must be dropped, or the control would write back an id that the
    // record does not hold.
    EXPECT_EQ(wxNOT_FOUND, c->GetSelection());
    EXPECT_EQ("ID_KRAJ=\"0\"", c->XmlFieldToXml(false));

    c->SelectId(15);
    EXPECT_EQ("Polska", c->GetValue());
}

TEST_F(BoundControlsTest, ComboBoxInTextMode)
{
    // Without a call to SetIdList the control works on its text: it loads and writes the label
    // itself, escaped for XML.
    auto* c = new wxXmlComboBox(window.panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                wxDefaultValidator, "MIASTO");
    Answer("<MIASTO>Kraków &amp; okolice</MIASTO>");
    c->XmlFieldLoad(query);
    EXPECT_EQ(wxString::FromUTF8("Kraków & okolice"), c->GetValue());
    EXPECT_EQ(wxString::FromUTF8("MIASTO=\"Kraków &amp; okolice\""), c->XmlFieldToXml(false));
    c->SelectId(5); // no id list: nothing happens
    EXPECT_EQ(0, c->GetSelectedId());
}

TEST_F(BoundControlsTest, YesNoComboWritesNothingForItsEmptyItem)
{
    auto* c = new wxXmlBoolComboBox(window.panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                    wxCB_READONLY, wxDefaultValidator, "ZGODA");
    ASSERT_EQ(3u, c->GetCount());
    // The empty item is the last of the three and is selected at the start; its state is -1.
    EXPECT_EQ(2, c->GetSelection());
    EXPECT_EQ(-1, c->GetState());
    struct Case
    {
        const char* field;
        int state;
        const char* written;
    };
    // Just "1" and "0" count as answers. The other values follow them in the list, so each of
    // those has to move the control back to the empty item and write an empty string, not 0.
    const Case cases[] = {{"1", 1, "1"}, {"0", 0, "0"}, {"2", -1, ""}, {"", -1, ""}, {"Tak", -1, ""}};
    for (const auto& k : cases)
    {
        Answer(wxString::Format("<ZGODA>%s</ZGODA>", k.field));
        c->XmlFieldLoad(query);
        EXPECT_EQ(k.state, c->GetState()) << k.field;
        EXPECT_EQ(k.written, c->GetXmlValue()) << k.field;
        EXPECT_EQ(wxString::Format("ZGODA=\"%s\"", k.written), c->XmlFieldToXml(false)) << k.field;
    }
}

TEST_F(BoundControlsTest, CheckBox)
{
    auto* c = new wxXmlCheckBox(window.panel, wxID_ANY, "Zgoda", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "ZGODA_SMS");
    // A number other than 0 ticks the box and is written back as 1, so the original 5 is not kept.
    // A missing field clears the tick.
    Answer("<ZGODA_SMS>5</ZGODA_SMS>");
    c->XmlFieldLoad(query);
    EXPECT_TRUE(c->GetValue());
    EXPECT_EQ("ZGODA_SMS=\"1\"", c->XmlFieldToXml(false));
    Answer("<INNE/>");
    c->XmlFieldLoad(query);
    EXPECT_FALSE(c->GetValue());
    EXPECT_EQ("<POLE NAZWA=\"ZGODA_SMS\" WARTOSC=\"0\"/>", c->XmlFieldToXml(true));
}

TEST_F(BoundControlsTest, DatePickerLoadsEitherOrderAndWritesTheSessionFormat)
{
    auto* c = new wxXmlDatePickerCtrl(window.panel, wxID_ANY, wxDefaultDateTime, wxDefaultPosition,
                                      wxDefaultSize, wxDP_DROPDOWN, wxDefaultValidator, "DATA_UR");
    Answer("<DATA_UR>05-11-2024</DATA_UR>");
    c->XmlFieldLoad(query);
    // Kept for comparison: both spellings of 5 November 2024 must load as the same date.
    const wxDateTime first = c->GetValue();
    Answer("<DATA_UR>2024-11-05</DATA_UR>");
    c->XmlFieldLoad(query);
    EXPECT_EQ(first, c->GetValue());
    EXPECT_EQ(wxDateTime(5, wxDateTime::Nov, 2024), first);
    EXPECT_EQ("DATA_UR=\"05-11-2024\"", c->XmlFieldToXml(false));
    // The format is read at the time of writing, so the date already loaded comes out in the new
    // order without another load.
    SessionDateFormat = "yyyy-mm-dd";
    EXPECT_EQ("DATA_UR=\"2024-11-05\"", c->XmlFieldToXml(false));

    // An empty field clears the previous date.
    Answer("<DATA_UR></DATA_UR>");
    c->XmlFieldLoad(query);
    // The control was created with wxDP_DROPDOWN and without wxDP_ALLOWNONE, and is still expected
    // to hold no date.
    EXPECT_FALSE(c->GetValue().IsValid());
    EXPECT_EQ("DATA_UR=\"\"", c->XmlFieldToXml(false));
}

TEST_F(BoundControlsTest, BoundClassesKnownByTheirNames)
{
    // The names are looked up as text in the wxWidgets class table, so renaming a class breaks
    // this lookup without a compile error.
    for (const char* name : {"wxXmlTextCtrl", "wxXmlMaskedTextCtrl", "wxXmlComboBox", "wxXmlBoolComboBox",
                             "wxXmlCheckBox", "wxXmlDatePickerCtrl", "TKodCtrl", "wxMaskedTextCtrl"})
    {
        const wxClassInfo* info = wxClassInfo::FindClass(name);
        ASSERT_NE(nullptr, info) << name;
        // A dynamic class can be created from its name alone, which needs a default constructor.
        EXPECT_TRUE(info->IsDynamic()) << name;
    }
    EXPECT_TRUE(wxClassInfo::FindClass("wxXmlMaskedTextCtrl")->IsKindOf(CLASSINFO(wxMaskedTextCtrl)));
}

TEST_F(BoundControlsTest, CodeControlRemembersTheLastCode)
{
    auto* c = new TKodCtrl(window.panel, wxID_ANY, "####");
    TypeText(c, "12");
    // The code is stored when the control loses focus. "12" fills half of the four-digit mask and
    // is stored without the unused places.
    SendFocusEvent(c, wxEVT_KILL_FOCUS);
    EXPECT_EQ("12", c->GetLastText());
    c->SetValue("");
    SendFocusEvent(c, wxEVT_KILL_FOCUS);
    // An emptied field replaces the stored code too, so "12" does not linger.
    EXPECT_EQ("", c->GetLastText());
}

// A bound date field typed through the windowing system.
TEST_F(BoundControlsTest, DateFieldTypedUnderGtk)
{
    auto* before = new wxXmlTextCtrl(window.panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0,
                                     wxDefaultValidator, "NAZWA");
    auto* date = Masked("dd-mm-yyyy", "DATA");
    // Moves the date field below the first one, so that the two do not overlap.
    date->SetPosition(wxPoint(0, 40));
    // Simulated keys go to whichever window has the focus, so without an active window the test is
    // skipped rather than failed.
    if (!window.ShowActive())
        GTEST_SKIP() << "no input focus on this display";
    before->SetFocus();
    // Focus changes arrive through the event loop, so events are processed before the first key is
    // sent.
    PumpEvents(100);
    wxUIActionSimulator sim;
    sim.Char(WXK_TAB);
    // Day and month are typed without the year. Leaving the field completes it with the current
    // one, so 0511 becomes 05-11 of this year.
    sim.Text("0511");
    sim.Char(WXK_TAB);
    PumpEvents(300);
    // The second Tab wraps round to the first control, which proves that the date field has lost
    // the focus.
    EXPECT_TRUE(before->HasFocus());
    const int year = wxDateTime::Now().GetYear();
    EXPECT_EQ(wxString::Format("DATA=\"05-11-%d\"", year), date->XmlFieldToXml(false));
}
