// The extra-fields dialog built from a field definition: controls by kind,
// layout, required fields and the value run.
#include "core/TSessionOperator.h"
#include "forms/templateprint/TFWydrukDefPola.h"
#include "tests/support/ModalAnswers.h"
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/datetime.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
// The label is the name with " opis" added, so field NR is called "NR opis" in messages. The extra
// XML goes in as it stands, so it must already be well formed.
wxString Entry(const wxString& name, const wxString& more)
{
    return "<POLE><NAZWA>" + name + "</NAZWA><OPIS>" + name + " opis</OPIS>" + more + "</POLE>";
}

TEST(TemplateFieldFormTest, ControlsByKindAndTheValueRun)
{
    // The session's date format is shared state: it is kept here and put back at the end. Field E
    // depends on it, since "dd-mm-yyyy" is what makes today's date match "%d-%m-%Y".
    const wxString saved = SessionDateFormat;
    SessionDateFormat = "dd-mm-yyyy";
    TFWydrukDefPola dialog(nullptr, -1, "inny tytuł");
    ASSERT_TRUE(dialog.LoadFields(
        "<POLA><ILOSC_KOLUMN>4</ILOSC_KOLUMN>" + Entry("A", "") + Entry("B", "<TYP>tekst</TYP>") +
        Entry("C", "<TYP>WYBOR</TYP>") + Entry("D", "<TYP>KWOTA</TYP><DOMYSLNIE>12,5</DOMYSLNIE>") +
        Entry("E", "<MASKA>DATA</MASKA><DOMYSLNIE>DATA_BIEZACA</DOMYSLNIE>") +
        Entry("F", "<DOMYSLNIE>DATA_BIEZACA</DOMYSLNIE><WYMAGANE>t</WYMAGANE>") + "</POLA>"));
    // The constructor's title does not last: loading the fields sets the dialog's own.
    EXPECT_EQ(dialog.GetTitle(), "Dodatkowe informacje");
    EXPECT_NE(dialog.FindWindow("A"), nullptr);
    EXPECT_EQ(dialog.FindWindow("B"), nullptr) << "kinds are compared exactly";
    auto* choice = dynamic_cast<wxComboBox*>(dialog.FindWindow("C"));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetCount(), 1u) << "a choice without options offers one empty choice";
    auto* date = dynamic_cast<wxTextCtrl*>(dialog.FindWindow("E"));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->GetValue(), wxDateTime::Today().Format("%d-%m-%Y"));
    // F has the same default as E but no DATA mask, so the word stays plain text instead of
    // becoming today's date.
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow("F"))->GetValue(), "DATA_BIEZACA");
    auto* grid = dynamic_cast<wxFlexGridSizer*>(date->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCols(), 4);

    // The value holds markup characters to show that GetValues escapes them. D is left untouched,
    // so its default "12,5" comes out as "12.50".
    dynamic_cast<wxTextCtrl*>(dialog.FindWindow("A"))->SetValue("R&D <1>");
    EXPECT_TRUE(dialog.Validate()) << "\"t\" does not make a field required";
    const wxString values = dialog.GetValues();
    EXPECT_TRUE(values.StartsWith("<POLE NAZWA=\"A\" WARTOSC=\"R&amp;D &lt;1&gt;\"/>")) << values;
    EXPECT_TRUE(values.Contains("<POLE NAZWA=\"D\" WARTOSC=\"12.50\"/>")) << values;
    SessionDateFormat = saved;
}

TEST(TemplateFieldFormTest, RequiredFieldKeepsTheDialogOpenAndCancelNeedsNothing)
{
    const wxString fields = "<POLA>" + Entry("NR", "<WYMAGANE>T</WYMAGANE>") + "</POLA>";
    {
        TFWydrukDefPola dialog(nullptr);
        ASSERT_TRUE(dialog.LoadFields(fields));
        wxTEST_DIALOG(EXPECT_FALSE(dialog.Validate()),
                      test::BoxStartingWith(L"Pole <NR opis> jest wymagane i musi być wypełnione"));
        dynamic_cast<wxTextCtrl*>(dialog.FindWindow("NR"))->SetValue("7");
        EXPECT_TRUE(dialog.Validate());
        EXPECT_EQ(dialog.GetValues(), "<POLE NAZWA=\"NR\" WARTOSC=\"7\"/>");
    }
    TFWydrukDefPola broken(nullptr);
    // The unclosed POLE makes the XML parser log an error; this keeps it silent until the end of
    // the scope.
    wxLogNull quiet;
    EXPECT_FALSE(broken.LoadFields("<POLA><POLE>"));
}
} // namespace
} // namespace szk
