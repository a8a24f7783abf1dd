/*
 * Builds a person form from a table of cells, fills it from the engine's answer, looks for the
 * same person among those stored, checks the entries and writes them into a save command.
 * PanelLayout picks the cells of a panel, BuildLayout makes their controls and enters them in the
 * fields map, and the later methods find controls there by field name, allowing for fields a panel
 * lacks. The flags loading and searchesEnabled hold back handlers and searches while the code
 * itself writes to controls. personId decides whether saving edits a person or adds one.
 */
#include "forms/TPOsoba.h"

#include "controls/FormWalkers.h"
#include "controls/MeasuredCaption.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlBoolComboBox.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/SharedHelpers.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "forms/PersonPanelOwner.h"
#include "forms/PeselRules.h"
#include "forms/TFOsobaUnikalnosc.h"
#include "forms/TPeselCtrl.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// An extra condition of a duplicate search, read by the engine's condition
// grammar (values quoted there, never SQL).
wxString Condition(const wxString& text)
{
    return FormatCommand("<WARUNEK_SQL WARTOSC=\"%s\"/>", text);
}

// Window ids the base listens to.
constexpr int kDocumentKindId = 100;
// These ids must equal those of the cells in PanelLayout. The full panel alone gives its
// citizenship list the id 4; on the others the list has id 0, hence wxID_ANY, and does not reach
// OnCitizenshipSelected, which would find no border-crossing date there.
constexpr int kCitizenshipId = 4;
constexpr int kPhoneIds[] = {101, 102, 103};

// Length limits, masks and choice lists by field (the date fields take the
// operator's date mask).
struct FieldSetting
{
    // Looked up with FindField, so one table serves all panels; a row whose field the panel lacks
    // is passed over.
    const char* field;
    int maxLength;
    // Null leaves the mask alone, while an empty string stands for SessionDateFormat, so the two
    // are not interchangeable: a date row with null would get no date mask.
    const char* mask;
    // Applied only together with a mask. For A_KOD it is 5 although the mask ##-### is six
    // characters long: five digits and the fixed dash.
    int minLength;
    // Name handed to DictionaryChoices for the list's items; null for a field that takes none from
    // a dictionary.
    const char* dictionary;
};

const FieldSetting kFieldSettings[] = {
    {"IMIE", 30, nullptr, 0, nullptr},
    {"IMIE2", 30, nullptr, 0, nullptr},
    {"NAZWISKO", 60, nullptr, 0, nullptr},
    {"NAZWISKO_RODOWE", 60, nullptr, 0, nullptr},
    {"IMIE_OJCA", 30, nullptr, 0, nullptr},
    {"IMIE_MATKI", 30, nullptr, 0, nullptr},
    {"NAZWISKO_PANIENSKIE", 60, nullptr, 0, nullptr},
    {"NAZWISKO_ROD_MATKI", 60, nullptr, 0, nullptr},
    {"PESEL", 0, "###########", 11, nullptr},
    {"NIP", 0, "##########", 10, nullptr},
    {"DATA_URODZENIA", 0, "", 0, nullptr},
    {"MIEJSCE_URODZENIA", 30, nullptr, 0, nullptr},
    {"WOJ_URODZENIA", 0, nullptr, 0, "WOJEWODZTWO"},
    {"DOWOD_OSOBISTY", 9, ">>A######", 9, nullptr},
    {"DOWOD_OSOB_WYSTAWIL", 30, nullptr, 0, nullptr},
    {"DOWOD_OSOB_DATA_WYST", 0, "", 0, nullptr},
    {"DOWOD_OSOB_DATA_WAZ", 0, "", 0, nullptr},
    {"INNY_DOKUMENT_TYP", 0, nullptr, 0, "INNY_DOK"},
    {"INNY_DOKUMENT", 15, "BBBBBBBBBBBBBBB", 0, nullptr},
    {"INNY_DOK_DATA_WYST", 0, "", 0, nullptr},
    {"INNY_DOK_DATA_WAZ", 0, "", 0, nullptr},
    {"STAN_CYWILNY", 0, nullptr, 0, "STAN_CYWILNY"},
    {"PLEC", 0, nullptr, 0, "PLEC"},
    {"OBYWATELSTWO", 0, nullptr, 0, "OBYWATELSTWO"},
    {"TELEFON1", 12, nullptr, 0, nullptr},
    {"TELEFON2", 12, "#########", 9, nullptr},
    {"TELEFON3", 12, nullptr, 0, nullptr},
    {"WYS_SMS", 0, nullptr, 0, nullptr},
    {"WYS_TELEFON", 0, nullptr, 0, nullptr},
    {"A_ULICA", 60, nullptr, 0, nullptr},
    {"A_NR_DOMU", 5, nullptr, 0, nullptr},
    {"A_NR_LOKALU", 5, nullptr, 0, nullptr},
    {"A_KOD", 0, "##-###", 5, nullptr},
    {"A_MIEJSCOWOSC", 30, nullptr, 0, nullptr},
    {"A_INNE", 30, nullptr, 0, nullptr},
    {"A_WOJEWODZTWO", 0, nullptr, 0, "WOJEWODZTWO"},
    {"A_GMINA", 30, nullptr, 0, nullptr},
    {"A_POWIAT", 30, nullptr, 0, nullptr},
    {"AK_ULICA", 60, nullptr, 0, nullptr},
    {"AK_NR_DOMU", 5, nullptr, 0, nullptr},
    {"AK_NR_LOKALU", 5, nullptr, 0, nullptr},
    {"AK_KOD", 0, "##-###", 5, nullptr},
    {"AK_MIEJSCOWOSC", 30, nullptr, 0, nullptr},
    {"AK_INNE", 30, nullptr, 0, nullptr},
    {"AK_WOJEWODZTWO", 0, nullptr, 0, "WOJEWODZTWO"},
    {"AK_GMINA", 30, nullptr, 0, nullptr},
    {"AK_POWIAT", 30, nullptr, 0, nullptr},
    {"DATA_PRZEKR_GRANICY", 0, "", 0, nullptr},
};

// Names and addresses capitalised on request (the counties their own way).
const char* const kCapitalised[] = {
    "IMIE",
    "IMIE2",
    "NAZWISKO",
    "IMIE_MATKI",
    "IMIE_OJCA",
    "NAZWISKO_ROD_MATKI",
    "NAZWISKO_PANIENSKIE",
    "MIEJSCE_URODZENIA",
    "A_MIEJSCOWOSC",
    "A_ULICA",
    "A_GMINA",
    "A_POWIAT",
    "AK_MIEJSCOWOSC",
    "AK_ULICA",
    "AK_GMINA",
    "AK_POWIAT",
    "NAZWISKO_RODOWE",
};

// Fields the validation cleans of characters that do not belong in a name.
const char* const kCleaned[] = {
    "IMIE",
    "IMIE2",
    "NAZWISKO",
    "IMIE_MATKI",
    "IMIE_OJCA",
    "NAZWISKO_ROD_MATKI",
    "NAZWISKO_PANIENSKIE",
    "MIEJSCE_URODZENIA",
    "A_MIEJSCOWOSC",
    "A_ULICA",
    "A_GMINA",
    "A_POWIAT",
    "AK_MIEJSCOWOSC",
    "AK_ULICA",
    "AK_GMINA",
    "AK_POWIAT",
    "NAZWISKO_RODOWE",
    "DOWOD_OSOB_WYSTAWIL",
};

// Optional fields marked while the second engine library is loaded.
const char* const kSecondEngineFields[] = {
    "IMIE2",          "NAZWISKO_RODOWE",     "IMIE_MATKI", "IMIE_OJCA", "MIEJSCE_URODZENIA",
    "DOWOD_OSOBISTY", "DOWOD_OSOB_WYSTAWIL", "TELEFON1",   "TELEFON2",  "A_KOD",
    "AK_KOD",         "AK_MIEJSCOWOSC",      "AK_ULICA",
};

// Required fields of the validation: field, caption in the message.
struct RequiredField
{
    const char* field;
    const char* caption;
};

const wxColour kOptionalColour(205, 255, 205);

bool Option(const char* name)
{
    return ReadBoolField(SystemOptions, name);
}

wxString TrimRight(wxString text)
{
    text.Trim(true);
    return text;
}

// A county named by an adjective (-ski, -cki) is written in lower case.
wxString CapitaliseCounty(const wxString& typed)
{
    // The ending is tested on the capitalised form, but the lower-case result is made from the
    // typed text: poznański stays poznański, while a name without these endings comes back
    // capitalised. A text of three letters or fewer, such as a bare ski, counts as no adjective.
    const wxString capitalised = CapitalizeName(typed);
    if (typed.length() > 3 && (capitalised.EndsWith("ski") || capitalised.EndsWith("cki")))
        return typed.Lower();
    return capitalised;
}

wxString Required(const char* caption)
{
    return wxString::Format(_("Pole <%s> jest wymagane i musi być wypełnione"), wxString::FromUTF8(caption));
}
} // namespace SZK_LOCAL
} // namespace

TPOsoba::TPOsoba(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
}

TPOsoba::~TPOsoba() = default;

const wxColour& TPOsoba::RequiredColour()
{
    static const wxColour colour(255, 205, 205);
    return colour;
}

// ---------------------------------------------------------------- building

TPOsoba::Layout TPOsoba::PanelLayout(Panel panel)
{
    // Which panels show a cell: A the full one, R the resident's, W the ward's.
    constexpr unsigned A = 1, R = 2, W = 4, AR = A | R, ARW = A | R | W;
    using K = Kind;
    using F = Frame;
    // panels; group, row, pair, caption, field, kind, id, width, height, frame, right border; a second
    // cell of the same pair stands beside the first one's control; each panel takes its rows in this order
    static const struct
    {
        // Sum of the bits of the panels that show the cell: AR is 1 | 2 = 3, so select(W) with bit
        // 4 gets 3 & 4 = 0 and leaves the cell out. A field may stand in several rows, but each
        // panel may take only one of them, since BuildLayout keeps one control per field name.
        unsigned panels;
        Cell cell;
    } kCells[] = {
        {ARW, {0, 1, 0, "Imię", "IMIE", K::Text, 0, 150, 0, F::None, false}},
        {ARW, {0, 1, 1, "Imię 2", "IMIE2", K::Text, 0, 150, 0, F::None, false}},
        {ARW, {0, 1, 2, "Nazwisko", "NAZWISKO", K::Text, 0, 150, 0, F::None, false}},
        {ARW, {0, 2, 0, "Pesel", "PESEL", K::Pesel, 2, 110, 0, F::None, false}},
        {AR, {0, 2, 1, "NIP", "NIP", K::Masked, 0, 0, 0, F::None, false}},
        {W, {0, 2, 1, "Płeć", "PLEC", K::Combo, 0, 100, 21, F::None, false}},
        {W, {0, 2, 2, "Obywatelstwo", "OBYWATELSTWO", K::Combo, 0, 100, 0, F::None, false}},
        {ARW, {0, 3, 0, "Nazwisko rodowe", "NAZWISKO_RODOWE", K::Text, 0, 150, 0, F::None, false}},
        {ARW, {0, 3, 1, "Imię ojca", "IMIE_OJCA", K::Text, 0, 150, 0, F::None, false}},
        {W, {0, 3, 2, "Imię matki", "IMIE_MATKI", K::Text, 0, 150, 0, F::None, false}},
        {W, {0, 4, 0, "Data urodzenia", "DATA_URODZENIA", K::Date, 0, 0, 0, F::None, false}},
        {W, {0, 4, 1, "Miejsce urodzenia", "MIEJSCE_URODZENIA", K::Text, 0, 150, 0, F::None, false}},
        {AR, {0, 4, 0, "Nazwisko panieńskie", "NAZWISKO_PANIENSKIE", K::Text, 0, 150, 0, F::None, false}},
        {AR, {0, 4, 1, "Imię matki", "IMIE_MATKI", K::Text, 0, 150, 0, F::None, false}},
        {AR, {0, 4, 2, "Nazwisko rod. matki", "NAZWISKO_ROD_MATKI", K::Text, 0, 150, 0, F::None, false}},
        {AR, {0, 5, 0, "Data urodzenia", "DATA_URODZENIA", K::Date, 0, 0, 0, F::None, false}},
        {AR, {0, 5, 1, "Miejsce urodzenia", "MIEJSCE_URODZENIA", K::Text, 0, 150, 0, F::None, false}},
        {A, {0, 5, 2, "Województwo urodzenia", "WOJ_URODZENIA", K::Combo, 0, 150, 0, F::None, false}},
        {R, {0, 5, 2, "Woj. urodzenia", "WOJ_URODZENIA", K::Combo, 0, 150, 0, F::None, false}},
        {AR, {0, 6, 0, "Nr dowodu os.", "DOWOD_OSOBISTY", K::Masked, 3, 0, 0, F::None, false}},
        {AR, {0, 6, 1, "Wystawił", "DOWOD_OSOB_WYSTAWIL", K::Text, 0, 150, 0, F::None, false}},
        {A, {0, 6, 2, "Data wystawienia", "DOWOD_OSOB_DATA_WYST", K::Date, 0, 0, 0, F::None, false}},
        {R, {0, 6, 2, "Data wystawienia", "DOWOD_OSOB_DATA_WYST", K::Date, 0, 80, 0, F::None, false}},
        {R, {0, 6, 2, "Data ważności", "DOWOD_OSOB_DATA_WAZ", K::Date, 0, 80, 0, F::None, false}},
        {AR, {0, 7, 0, "Inny dokument", "INNY_DOKUMENT_TYP", K::Combo, 100, 150, 0, F::None, false}},
        {AR, {0, 7, 1, "Nr innego dok.", "INNY_DOKUMENT", K::Masked, 0, 0, 0, F::None, false}},
        {A, {0, 7, 2, "Data wystawienia", "INNY_DOK_DATA_WYST", K::Date, 0, 0, 0, F::None, false}},
        {R, {0, 7, 2, "Data wystawienia", "INNY_DOK_DATA_WYST", K::Date, 0, 80, 0, F::None, false}},
        {R, {0, 7, 2, "Data ważności", "INNY_DOK_DATA_WAZ", K::Date, 0, 80, 0, F::None, false}},
        {AR, {0, 8, 0, "Stan cywilny", "STAN_CYWILNY", K::Combo, 0, 150, 0, F::None, false}},
        {AR, {0, 8, 1, "Płeć", "PLEC", K::Combo, 0, 100, 21, F::None, false}},
        {A, {0, 8, 2, "Obywatelstwo", "OBYWATELSTWO", K::Combo, 4, 150, 21, F::Citizenship, false}},
        {R, {0, 8, 2, "Obywatelstwo", "OBYWATELSTWO", K::Combo, 0, 150, 21, F::Citizenship, false}},
        {A, {0, 9, 2, "Data przekr.granicy", "DATA_PRZEKR_GRANICY", K::Date, 0, 0, 0, F::None, false}},
        {ARW, {1, 1, 0, "   Domowy", "TELEFON1", K::Text, 101, 120, 0, F::None, false}},
        {ARW, {1, 1, 1, "Komórkowy", "TELEFON2", K::Masked, 102, 120, 0, F::None, false}},
        {ARW, {1, 1, 2, "                      Inny", "TELEFON3", K::Text, 103, 0, 0, F::None, false}},
        {AR,
         {1, 2, 0, "Zgoda na kontakt telefoniczny", "WYS_TELEFON", K::YesNo, 0, 100, 21, F::PhoneConsent,
          false}},
        {AR, {1, 2, 1, "Zgoda na otrzymywanie SMS", "WYS_SMS", K::YesNo, 0, 100, 21, F::SmsConsent, false}},
        {W,
         {1, 2, 0, "Zgoda na kontakt telefoniczny", "WYS_TELEFON", K::YesNoTyped, 0, 100, 21, F::PhoneConsent,
          false}},
        {W,
         {1, 2, 1, "Zgoda na otrzymywanie SMS", "WYS_SMS", K::YesNoTyped, 0, 100, 21, F::SmsConsent, false}},
        {ARW, {2, 1, 0, "Ulica/Wieś", "A_ULICA", K::Text, 0, 150, 0, F::None, true}},
        {ARW, {2, 1, 1, "Nr domu", "A_NR_DOMU", K::Text, 0, 60, 0, F::None, true}},
        {ARW, {2, 1, 2, "Nr lokalu", "A_NR_LOKALU", K::Text, 0, 60, 0, F::None, true}},
        {ARW, {2, 2, 0, "Kod pocztowy", "A_KOD", K::Masked, 0, 0, 0, F::None, false}},
        {ARW, {2, 2, 1, "Miejscowość/Poczta", "A_MIEJSCOWOSC", K::Text, 0, 150, 0, F::None, true}},
        {ARW, {2, 2, 2, "Inne", "A_INNE", K::Text, 0, 150, 0, F::None, false}},
        {ARW, {2, 3, 0, "Województwo", "A_WOJEWODZTWO", K::Combo, 0, 150, 0, F::None, false}},
        {ARW, {2, 3, 1, "Gmina", "A_GMINA", K::Text, 0, 150, 0, F::None, false}},
        {ARW, {2, 3, 2, "Powiat", "A_POWIAT", K::Text, 0, 150, 0, F::None, false}},
        {ARW, {3, 1, 0, "Ulica/Wieś", "AK_ULICA", K::Text, 0, 150, 0, F::None, true}},
        {ARW, {3, 1, 1, "Nr domu", "AK_NR_DOMU", K::Text, 0, 60, 0, F::None, true}},
        {ARW, {3, 1, 2, "Nr lokalu", "AK_NR_LOKALU", K::Text, 0, 60, 0, F::None, true}},
        {ARW, {3, 2, 0, "Kod pocztowy", "AK_KOD", K::Masked, 0, 0, 0, F::None, false}},
        {ARW, {3, 2, 1, "Miejscowość/Poczta", "AK_MIEJSCOWOSC", K::Text, 0, 150, 0, F::None, true}},
        {ARW, {3, 2, 2, "Inne", "AK_INNE", K::Text, 0, 150, 0, F::None, false}},
        {ARW, {3, 3, 0, "Województwo", "AK_WOJEWODZTWO", K::Combo, 0, 150, 0, F::None, false}},
        {ARW, {3, 3, 1, "Gmina", "AK_GMINA", K::Text, 0, 150, 0, F::None, false}},
        {ARW, {3, 3, 2, "Powiat", "AK_POWIAT", K::Text, 0, 150, 0, F::None, false}},
    };
    static const char* const kGroups[] = {"Dane", "Telefony", "Adres zameldowania",
                                          "Adres korespondencyjny/czasowy"};
    // Entry g is the row count of group g. A cell with a higher row number would get a control but
    // no place in the grid, as BuildLayout walks rows 1 to this count.
    static const int kRows[] = {9, 2, 3, 3};
    static const int kWardRows[] = {4, 2, 3, 3};
    const auto select = [](unsigned bit)
    {
        std::vector<Cell> cells;
        for (const auto& row : kCells)
            if (row.panels & bit)
                cells.push_back(row.cell);
        return cells;
    };
    // In the order of Panel.
    static const struct
    {
        const int* rows;
        // Used only when a cell asks for Frame::Citizenship; no ward cell does, so its entry is
        // the empty default.
        wxSize citizenshipFrame;
        bool growColumn;
    } kPanels[] = {
        {kRows, wxSize(200, 25), true}, {kRows, wxSize(110, 24), false}, {kWardRows, wxSize(), false}};
    // Must be static, because the returned Layout holds bare pointers into these vectors. All
    // three are filled at the first call, whichever panel it is for.
    static const std::vector<Cell> kPanelCells[] = {select(A), select(R), select(W)};
    const auto& one = kPanels[static_cast<size_t>(panel)];
    const std::vector<Cell>& cells = kPanelCells[static_cast<size_t>(panel)];
    return {kGroups,       one.rows, std::size(kGroups), cells.data(), cells.size(), one.citizenshipFrame,
            one.growColumn};
}

// Works in passes: frames and group boxes, a caption and control per cell, the frames' sizers, the
// grids, and last the settings of FinishControls. The vector made runs parallel to layout.cells,
// so an index means the same cell in both. The constructor adds no controls, so a derived class
// has to call this before any field can be found.
void TPOsoba::BuildLayout(const Layout& layout)
{
    auto uses = [&layout](Frame f)
    {
        for (size_t i = 0; i < layout.cellCount; ++i)
            if (layout.cells[i].frame == f)
                return true;
        return false;
    };
    auto makeFrame = [this]()
    { return new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER); };
    if (uses(Frame::SmsConsent))
        smsFrame = makeFrame();
    if (uses(Frame::PhoneConsent))
        phoneFrame = makeFrame();
    std::vector<wxStaticBox*> boxes;
    for (size_t g = 0; g < layout.groupCount; ++g)
        boxes.push_back(
            new wxStaticBox(this, wxID_ANY, wxGetTranslation(wxString::FromUTF8(layout.groups[g]))));
    if (uses(Frame::Citizenship))
    {
        citizenshipFrame = makeFrame();
        citizenshipFrame->SetMinSize(layout.citizenshipFrame);
    }
    for (wxWindow* frame : {smsFrame, phoneFrame})
        if (frame)
            frame->SetMinSize(wxSize(120, -1));

    auto frameOf = [this](Frame f) -> wxWindow*
    {
        switch (f)
        {
        case Frame::Citizenship:
            return citizenshipFrame;
        case Frame::PhoneConsent:
            return phoneFrame;
        case Frame::SmsConsent:
            return smsFrame;
        case Frame::None:
            break;
        }
        return nullptr;
    };

    struct Made
    {
        wxStaticText* caption = nullptr;
        wxWindow* control = nullptr;
    };
    std::vector<Made> made(layout.cellCount);
    for (size_t i = 0; i < layout.cellCount; ++i)
    {
        const Cell& c = layout.cells[i];
        // A cell without a field makes no control and its entry in made stays null; the grid loop
        // tests c.field too, so that it does not place those nulls.
        if (!c.field)
            continue;
        // Only the choice lists are made inside a frame. Text, masked and PESEL controls become
        // children of the panel whatever c.frame says, so the table gives frames to lists alone.
        wxWindow* parent = c.frame == Frame::None ? static_cast<wxWindow*>(this) : frameOf(c.frame);
        made[i].caption = NewMeasuredCaption(this, wxGetTranslation(wxString::FromUTF8(c.caption)));
        const wxWindowID id = c.id ? c.id : wxID_ANY;
        // The controls of a kind and size are measured once a session.
        const wxString kind = wxString::Format("person %d %d %d", int(c.kind), c.width, c.height);
        // wxDefaultSize means that no size is known yet: the control is then sized from its cell
        // and handed to KeepMeasuredControlSize. Text cells of width 150 share one key, so IMIE2
        // can take the size found for IMIE. The PESEL control stays out of this.
        const wxSize known = c.kind == Kind::Pesel ? wxDefaultSize : MeasuredControlSize(parent, kind);
        wxWindow* control = nullptr;
        switch (c.kind)
        {
        case Kind::Text:
            control = new wxXmlTextCtrl(this, id, wxEmptyString, wxDefaultPosition, known);
            break;
        case Kind::Masked:
        case Kind::Date:
            control =
                new wxXmlMaskedTextCtrl(this, id, wxEmptyString, wxEmptyString, wxDefaultPosition, known);
            break;
        case Kind::Pesel:
            // A layout without a PESEL cell never sets peselCtrl, hence the tests of it in the
            // later methods.
            control = peselCtrl = new TPeselCtrl(this, id);
            break;
        case Kind::Combo:
            control = new wxXmlComboBox(parent, id, wxEmptyString, wxDefaultPosition, known, 0, nullptr,
                                        wxCB_READONLY | wxCB_DROPDOWN, wxDefaultValidator, "comboBox");
            break;
        case Kind::YesNo:
        case Kind::YesNoTyped:
            // YesNoTyped leaves out wxCB_READONLY, so that list also takes typed text, and ValueOf
            // reads it by its text instead of its selection.
            control = new wxXmlBoolComboBox(parent, id, wxEmptyString, wxDefaultPosition, known, 0, nullptr,
                                            (c.kind == Kind::YesNo ? wxCB_READONLY : 0) | wxCB_DROPDOWN,
                                            wxDefaultValidator, "comboBox");
            break;
        }
        if (known != wxDefaultSize)
            control->SetMinSize(known);
        else
        {
            // A width or height of 0 becomes -1, which leaves that direction to the control: 150
            // and 0 give wxSize(150, -1).
            if (c.width > 0 || c.height > 0)
                control->SetMinSize(wxSize(c.width > 0 ? c.width : -1, c.height > 0 ? c.height : -1));
            if (c.kind != Kind::Pesel)
                KeepMeasuredControlSize(parent, kind, control);
        }
        if (auto* combo = dynamic_cast<wxComboBox*>(control))
            combo->SetSelection(wxNOT_FOUND);
        made[i].control = control;
        const wxString field = wxString::FromUTF8(c.field);
        fields[field] = control;
        if (field == "DATA_PRZEKR_GRANICY")
            borderLabel = made[i].caption;
    }

    for (wxWindow* frame : {citizenshipFrame, phoneFrame, smsFrame})
    {
        if (!frame)
            continue;
        // The frames have their children only now. The 2 pixels around the citizenship list leave
        // a rim of the frame in view, which MarkRequiredFields colours; the consent lists get no
        // such margin.
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        for (wxWindow* child : frame->GetChildren())
            sizer->Add(child, 1, wxEXPAND | wxALL, frame == citizenshipFrame ? 2 : 0);
        frame->SetSizer(sizer);
    }

    const int captionFlags = wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;
    auto* main = new wxFlexGridSizer(static_cast<int>(layout.groupCount), 1, 0, 0);
    if (layout.growColumn)
        main->AddGrowableCol(0);
    for (size_t g = 0; g < layout.groupCount; ++g)
    {
        auto* boxSizer = new wxStaticBoxSizer(boxes[g], wxHORIZONTAL);
        // Six columns are three pairs of caption and control. The sizer takes its items in the
        // order of Add, so each pair must add exactly two, whether it has cells or not.
        auto* grid = new wxFlexGridSizer(layout.rows[g], 6, 0, 0);
        for (int r = 1; r <= layout.rows[g]; ++r)
            for (int pair = 0; pair < 3; ++pair)
            {
                // The pair's cells: the first takes the caption place, any
                // further ones stand beside its control.
                std::vector<size_t> here;
                for (size_t i = 0; i < layout.cellCount; ++i)
                {
                    const Cell& c = layout.cells[i];
                    if (c.group == int(g) && c.row == r && c.pair == pair && c.field)
                        here.push_back(i);
                }
                if (here.empty())
                {
                    // Two spacers hold the place of a missing pair; without them the next caption
                    // would slide into its columns. The resident's first group has nine rows but
                    // no cell in row 9, which thus consists of spacers alone.
                    grid->Add(20, 20);
                    grid->Add(20, 20);
                    continue;
                }
                const Cell& cell = layout.cells[here[0]];
                grid->Add(made[here[0]].caption, 0, captionFlags, 5);
                // A framed list is placed by its frame: the control itself already lies in the
                // frame's own sizer, and a window must not be in two sizers.
                wxWindow* placed = cell.frame == Frame::None ? made[here[0]].control : frameOf(cell.frame);
                const int border = cell.rightBorder ? 20 : 0;
                const int flags = (cell.frame == Frame::None ? wxALIGN_CENTER_VERTICAL : wxEXPAND) |
                                  (cell.rightBorder ? wxRIGHT : 0);
                if (here.size() == 1)
                {
                    grid->Add(placed, cell.frame == Frame::None ? 0 : 1, flags, border);
                    continue;
                }
                // n cells need 2n - 1 columns, as the first caption already stands in the grid:
                // the resident's two dates of the identity card give 3, namely control, caption,
                // control.
                auto* inner = new wxFlexGridSizer(1, int(here.size() * 2 - 1), 0, 0);
                inner->Add(placed, 0, wxALIGN_CENTER_VERTICAL, 0);
                for (size_t k = 1; k < here.size(); ++k)
                {
                    // Further cells are placed by their bare control, so within a pair only the
                    // first may have a frame.
                    inner->Add(made[here[k]].caption, 0, captionFlags, 5);
                    inner->Add(made[here[k]].control, 0, wxALIGN_CENTER_VERTICAL, 0);
                }
                grid->Add(inner, 1, wxEXPAND, 0);
            }
        // GTK draws the box's frame over a control flush with its right side.
        boxSizer->Add(grid, 1, wxEXPAND | wxRIGHT, 5);
        main->Add(boxSizer, 1, wxEXPAND | wxALL, 2);
    }
    SetSizer(main);
    // Needs every control, so it follows the grids, and it precedes the last two steps: the
    // dictionaries it loads give the lists the items to be widened to, and the border-crossing
    // date it hides no longer counts in the size that Fit computes.
    FinishControls();
    WidenChoicesToItemsOnce(this);
    main->Fit(this);
}

void TPOsoba::FinishControls()
{
    if (peselCtrl)
        peselCtrl->SetOwningPanel(this);
    if (wxWindow* first = FindField("IMIE"))
        first->SetFocus();
    if (borderLabel)
        borderLabel->Hide();
    if (wxWindow* border = FindField("DATA_PRZEKR_GRANICY"))
        border->Hide();
    ApplyFieldSettings();
    // The events climb from the lists to the panel, where the id tells them apart. Binding after
    // ApplyFieldSettings keeps these handlers from hearing events that the settings themselves
    // raise.
    Bind(wxEVT_COMBOBOX, &TPOsoba::OnDocumentKindSelected, this, SZK_LOCAL::kDocumentKindId);
    Bind(wxEVT_COMBOBOX, &TPOsoba::OnCitizenshipSelected, this, SZK_LOCAL::kCitizenshipId);
    for (int id : SZK_LOCAL::kPhoneIds)
        Bind(wxEVT_TEXT, &TPOsoba::OnPhoneChanged, this, id);
    MarkRequiredFields();
    // Set last: while this is false, SearchByPesel and SearchByIdCard return -1 at once.
    searchesEnabled = true;
}

void TPOsoba::ApplyFieldSettings()
{
    for (const SZK_LOCAL::FieldSetting& s : SZK_LOCAL::kFieldSettings)
    {
        wxWindow* control = FindField(s.field);
        if (!control)
            continue;
        control->SetName(s.field);
        if (auto* text = dynamic_cast<wxTextCtrl*>(control); text && s.maxLength > 0)
            text->SetMaxLength(s.maxLength);
        if (auto* masked = dynamic_cast<wxMaskedTextCtrl*>(control); masked && s.mask)
        {
            masked->SetMask(*s.mask ? wxString(s.mask) : SessionDateFormat);
            masked->SetMinLength(s.minLength);
        }
        if (auto* combo = dynamic_cast<wxXmlComboBox*>(control); combo && s.dictionary)
        {
            combo->SetIdList(DictionaryChoices(s.dictionary));
            combo->SetSelection(wxNOT_FOUND);
        }
    }
}

wxWindow* TPOsoba::FindField(const wxString& field) const
{
    // Null is an ordinary result: the ward's panel, for one, has no DOWOD_OSOBISTY. Callers must
    // test for it or go through EnteredText or ValueOf, which give an empty text for a missing
    // field.
    auto it = fields.find(field);
    return it == fields.end() ? nullptr : it->second;
}

wxTextCtrl* TPOsoba::TextField(const wxString& field) const
{
    return dynamic_cast<wxTextCtrl*>(FindField(field));
}

wxMaskedTextCtrl* TPOsoba::MaskedField(const wxString& field) const
{
    return dynamic_cast<wxMaskedTextCtrl*>(FindField(field));
}

wxComboBox* TPOsoba::ComboField(const wxString& field) const
{
    return dynamic_cast<wxComboBox*>(FindField(field));
}

wxXmlBoolComboBox* TPOsoba::ConsentField(const wxString& field) const
{
    return dynamic_cast<wxXmlBoolComboBox*>(FindField(field));
}

// What a field holds as the checks read it: a masked field's entered text,
// a text field's value, a combo box's shown text.
wxString TPOsoba::EnteredText(const wxString& field) const
{
    // Tried before ValueOf, since the length checks, such as 9 for DOWOD_OSOBISTY or 11 digits for
    // PESEL, count what was typed and not the mask.
    if (wxMaskedTextCtrl* masked = MaskedField(field))
        return masked->GetEnteredText();
    return ValueOf(field);
}

wxString TPOsoba::ValueOf(const wxString& field) const
{
    if (wxTextCtrl* text = TextField(field))
        return text->GetValue();
    if (wxComboBox* combo = ComboField(field))
    {
        // A list that takes typing is read by its text, since that need not be one of the items. A
        // read-only list is read by its selection; none selected gives an empty text, as GetString
        // must not be called with -1.
        if (!combo->HasFlag(wxCB_READONLY))
            return combo->GetValue();
        const int selected = combo->GetSelection();
        return selected == wxNOT_FOUND ? wxString() : combo->GetString(static_cast<unsigned>(selected));
    }
    return wxString();
}

// ---------------------------------------------------------------- load and save

void TPOsoba::KeepUnshownChoices(const TEngineQuery& answer)
{
    // Remembers dictionary ids that the lists could not show: after loading, a list whose selected
    // id differs from the answer's has not taken it over. An id of 0 means no choice and is not
    // kept. Must run after LoadFormFromAnswer, or the old selections would be compared.
    unshownChoices.clear();
    for (const auto& [name, control] : fields)
    {
        auto* combo = dynamic_cast<wxXmlComboBox*>(control);
        if (!combo || !combo->IsIdMode())
            continue;
        const long id = answer.GetFieldLongOrZero(name);
        if (id != 0 && combo->GetSelectedId() != id)
            unshownChoices[name] = id;
    }
}

wxString TPOsoba::AttributeText() const
{
    // The form's attributes with the unshown ids put back. Example: the answer had PLEC 7, the
    // list could not select it and nothing is selected, so the form's PLEC="0" becomes PLEC="7".
    // Otherwise saving an untouched record would wipe the stored id.
    wxString text = FormToXml(const_cast<TPOsoba*>(this), false);
    for (const auto& [name, id] : unshownChoices)
    {
        auto* combo = dynamic_cast<wxXmlComboBox*>(FindField(name));
        // Once the operator has picked an item, the pick counts and the kept id is ignored.
        if (!combo || combo->GetSelection() != wxNOT_FOUND)
            continue;
        const wxString blank = name + "=\"0\"";
        const int at = text.Find(blank);
        // The name must start an attribute, at the beginning or after a blank, so that the end of
        // a longer name is not taken for it.
        if (at != wxNOT_FOUND && (at == 0 || text[at - 1] == ' '))
            text.replace(at, blank.length(), wxString::Format("%s=\"%ld\"", name, id));
    }
    return text;
}

bool TPOsoba::LoadPersonData(long idOsoba)
{
    return LoadPersonRead(FormatCommand("<OSOBA_DANE ID_OSOBA=\"%ld\"/>", idOsoba), idOsoba);
}

wxString TPOsoba::FoundPersonRead(long foundId) const
{
    // Carries the found person's id together with the values now on the form, so it has to be
    // built before a load overwrites them. Fields the panel lacks go out as empty attributes.
    return FormatCommand("<OSOBA_DANE ID_OSOBA=\"%ld\" PESEL=\"%s\" DOWOD_OSOBISTY=\"%s\" NAZWISKO=\"%s\" "
                         "IMIE=\"%s\" DATA_URODZENIA=\"%s\" IMIE2=\"%s\" A_MIEJSCOWOSC=\"%s\" A_ULICA=\"%s\" "
                         "A_NR_DOMU=\"%s\"/>",
                         foundId, EnteredText("PESEL"), EnteredText("DOWOD_OSOBISTY"), ValueOf("NAZWISKO"),
                         ValueOf("IMIE"), EnteredText("DATA_URODZENIA"), ValueOf("IMIE2"),
                         ValueOf("A_MIEJSCOWOSC"), ValueOf("A_ULICA"), ValueOf("A_NR_DOMU"));
}

bool TPOsoba::LoadPersonRead(const wxString& command, long idOsoba)
{
    if (!personAnswer.Execute(command))
        return false;
    personId = idOsoba;
    // Notes whose counter personCounter is; GetSaveElement sends it only while personId is still
    // this person.
    counterPersonId = idOsoba;
    personCounter = personAnswer.GetField("ZMIANA_NR");
    // Writing the phone fields raises text events; without the flag OnPhoneChanged could empty
    // consents just loaded, while the phone numbers are still being filled in.
    loading = true;
    LoadFormFromAnswer(this, personAnswer);
    KeepUnshownChoices(personAnswer);
    loading = false;
    savedEmail = personAnswer.GetField("E_MAIL");
    savedWorkEmail = personAnswer.GetField("ZP_MAIL");
    // Taken last: AttributeText needs the kept ids, and a snapshot without them would make an
    // untouched person look modified.
    snapshot = AttributeText();
    return true;
}

bool TPOsoba::LoadPerson(long idOsoba, long idKlient)
{
    mode = 2;
    loadedPersonId = idOsoba;
    if (!LoadPersonData(idOsoba))
        return false;
    clientId = idKlient;
    // The loaded numbers count as already searched, so they start no search while unchanged,
    // except a forced one after kCorrectEntry.
    lastPesel = EnteredText("PESEL");
    lastIdCard = EnteredText("DOWOD_OSOBISTY");
    UpdateConsentControls();
    UpdateRefugeeFields();
    return true;
}

bool TPOsoba::LoadPersonAsNew(long idOsoba)
{
    loadedPersonId = idOsoba;
    if (!LoadPersonData(idOsoba))
        return false;
    // With personId 0 the data are saved by OSOBA_NOWA as another person, and the counter read
    // with the original is not sent. personAnswer still holds the original's workplace for
    // GetPersonCommand.
    personId = 0;
    lastPesel = EnteredText("PESEL");
    lastIdCard = EnteredText("DOWOD_OSOBISTY");
    snapshot = AttributeText();
    return true;
}

bool TPOsoba::LoadFromAnswer(const TEngineQuery& answer)
{
    // Fills only the form, the kept ids and the two e-mails. personId, the counter, personAnswer
    // and the snapshot keep their state, so IsModified goes on comparing with the earlier
    // snapshot.
    loading = true;
    LoadFormFromAnswer(this, answer);
    KeepUnshownChoices(answer);
    savedEmail = answer.GetField("E_MAIL");
    savedWorkEmail = answer.GetField("ZP_MAIL");
    loading = false;
    UpdateConsentControls();
    return true;
}

wxString TPOsoba::GetSaveElement() const
{
    // The element has neither its opening bracket nor its end, which GetPersonCommand adds. Person
    // 17 with counter 4 gives OSOBA_EDYTUJ ID_OSOBA="17" ZMIANA_NR="4" and then the form's
    // attributes.
    wxString head =
        personId != 0 ? FormatCommand("OSOBA_EDYTUJ ID_OSOBA=\"%ld\" ", personId) : wxString("OSOBA_NOWA");
    // The change counter read with the person: the engine refuses the save
    // when another workstation wrote the person meanwhile.
    if (personId != 0 && counterPersonId == personId && !personCounter.empty())
        head += FormatCommand("ZMIANA_NR=\"%s\" ", personCounter);
    return head + " " + AttributeText();
}

// For owners without a workplace panel: the workplace goes back as it was
// loaded, so that saving one occurrence never blanks what another shows.
wxString TPOsoba::GetPersonCommand(const wxString& extraAttributes) const
{
    const TEngineQuery& a = personAnswer;
    // The save element and the extra attributes are finished attribute text, not values, hence
    // XmlFragment. The e-mails come from savedEmail and savedWorkEmail instead of personAnswer,
    // since LoadFromAnswer renews those two but not the answer.
    return FormatCommand("<%s ZAKLAD_PRACY=\"%s\" ZP_KOD=\"%s\" ZP_MIEJSCOWOSC=\"%s\" ZP_ULICA=\"%s\" "
                         "ZP_INNE=\"%s\" ZP_WOJEWODZTWO=\"%ld\" ZP_TELEFON=\"%s\" STANOWISKO=\"%s\" "
                         "E_MAIL=\"%s\" ZP_MAIL=\"%s\" STATUS=\"%d\" %s />",
                         XmlFragment{GetSaveElement()}, a.GetField("ZAKLAD_PRACY"), a.GetField("ZP_KOD"),
                         a.GetField("ZP_MIEJSCOWOSC"), a.GetField("ZP_ULICA"), a.GetField("ZP_INNE"),
                         a.GetFieldLongOrZero("ZP_WOJEWODZTWO"), a.GetField("ZP_TELEFON"),
                         a.GetField("STANOWISKO"), savedEmail, savedWorkEmail, 1,
                         XmlFragment{extraAttributes});
}

bool TPOsoba::IsModified() const
{
    // Without a snapshot there is nothing to differ from. Otherwise the texts are compared as a
    // whole, so a value changed and typed back counts as unmodified.
    if (snapshot.empty())
        return false;
    return AttributeText() != snapshot;
}

void TPOsoba::CapitaliseIfRequired()
{
    if (SZK_LOCAL::Option("PierwszaDuzaLitera"))
        CapitaliseNames();
}

void TPOsoba::CapitaliseNames()
{
    for (const char* name : SZK_LOCAL::kCapitalised)
    {
        wxTextCtrl* text = TextField(name);
        if (!text)
            continue;
        const wxString field(name);
        const wxString value = text->GetValue();
        text->SetValue(field.EndsWith("POWIAT") ? SZK_LOCAL::CapitaliseCounty(value) : CapitalizeName(value));
    }
}

// ---------------------------------------------------------------- consents and refugees

bool TPOsoba::HasPhoneNumber() const
{
    // Blanks alone are no number. TELEFON2 is read as entered text because it has a mask.
    return !SZK_LOCAL::TrimRight(ValueOf("TELEFON1")).empty() ||
           !SZK_LOCAL::TrimRight(EnteredText("TELEFON2")).empty() ||
           !SZK_LOCAL::TrimRight(ValueOf("TELEFON3")).empty();
}

void TPOsoba::OnPhoneChanged(wxCommandEvent& event)
{
    event.Skip();
    if (loading)
        return;
    const bool phone = HasPhoneNumber();
    for (const char* name : {"WYS_SMS", "WYS_TELEFON"})
    {
        wxXmlBoolComboBox* consent = ConsentField(name);
        if (!consent)
            continue;
        // Only the step from no number to some number empties the answers, so that they are given
        // anew; while further digits are typed the lists are already enabled and keep them. With
        // the last number gone both are emptied and locked.
        if (phone && !consent->IsEnabled())
        {
            consent->Enable();
            consent->SetValueText(wxString());
        }
        else if (!phone)
        {
            consent->Disable();
            consent->SetValueText(wxString());
        }
    }
    MarkRequiredFields();
}

void TPOsoba::UpdateConsentControls()
{
    if (loading)
        return;
    const bool phone = HasPhoneNumber();
    for (const char* name : {"WYS_SMS", "WYS_TELEFON"})
    {
        wxXmlBoolComboBox* consent = ConsentField(name);
        if (!consent)
            continue;
        // Unlike OnPhoneChanged, this keeps the answers when there is a number: they belong to the
        // record just read.
        if (phone)
            consent->Enable();
        else
        {
            consent->Disable();
            consent->SetValueText(wxString());
        }
    }
}

void TPOsoba::OnCitizenshipSelected(wxCommandEvent& event)
{
    event.Skip();
    UpdateRefugeeFields();
}

void TPOsoba::OnDocumentKindSelected(wxCommandEvent& event)
{
    event.Skip();
    // The kind of the other document decides in IsPeselRequired whether PESEL is required, so its
    // colour has to be set again.
    MarkRequiredFields();
}

void TPOsoba::UpdateRefugeeFields()
{
    wxComboBox* citizenship = ComboField("OBYWATELSTWO");
    wxMaskedTextCtrl* border = MaskedField("DATA_PRZEKR_GRANICY");
    // Only the full panel has both fields; on the others the method does nothing.
    if (!citizenship || !border)
        return;
    const bool refugee = StrToUpper(citizenship->GetValue()).Contains(wxString::FromUTF8("UCHODŹCA"));
    const bool wasShown = border->IsShown();
    if (refugee)
    {
        if (borderLabel)
            borderLabel->Show();
        border->Show();
        // After Show, since MarkRequiredFields colours the date only while it is shown.
        MarkRequiredFields();
    }
    else
    {
        if (borderLabel)
            borderLabel->Hide();
        // Cleared along with the hiding, so that no date stays in the form where the operator
        // cannot see it.
        if (!border->GetValue().empty())
            border->SetValue(wxString());
        border->Hide();
    }
    if (refugee != wasShown)
        Layout();
}

// ---------------------------------------------------------------- PESEL

bool TPOsoba::IsPeselException()
{
    // A number is an exception when the read of a parameter with that name in the group PESEL
    // succeeds. Such a number is not compared with the date of birth and the sex.
    TEngineQuery query;
    return query.Execute(FormatCommand("<PARAMETR_DANE GRUPA=\"PESEL\" NAZWA=\"%s\"/>", EnteredText("PESEL")),
                         false);
}

bool TPOsoba::IsOnBlackList()
{
    // A successful read is the hit: it leaves a history entry for the parameter found, tells the
    // operator and returns true. An empty number is not looked up.
    const wxString pesel = EnteredText("PESEL");
    if (pesel.empty())
        return false;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<PARAMETR_DANE GRUPA=\"CZARNA_LST\" NAZWA=\"%s\"/>", pesel), false))
        return false;
    const wxString description = wxString::Format("Pesel: %s, %s", pesel, query.GetField("OPIS"));
    TEngineQuery history;
    history.ExecuteWrite(FormatCommand("<HISTORIA_DODAJ TABELA=\"CZARNA_LST\" ID_ELEMENT=\"%ld\" "
                                       "OPIS=\"Próba zapisu\" OPIS_D=\"%s\"/>",
                                       query.GetFieldLong("ID_PARAMETR"), description),
                         false);
    wxMessageBox(_("Zapis danych nie jest możliwy, należy skontaktować się z rezydentem"), _("Informacja"),
                 wxOK | wxICON_INFORMATION, this);
    return true;
}

bool TPOsoba::ApplyPeselToFields()
{
    // Applied now: a hand-over still waiting from leaving the field would
    // ask the same questions again.
    if (peselCtrl)
        peselCtrl->TakePending();
    const wxString pesel = EnteredText("PESEL");
    // Short numbers and exceptions pass without filling anything, so true means no objection, not
    // that fields were set. The engine is asked only when there are at least 11 digits.
    if (CountDigits(pesel) < 11 || IsPeselException())
        return true;
    // A number that fails its check fills nothing.
    if (peselCtrl && !peselCtrl->CheckOnServer())
    {
        wxMessageBox(_("Numer PESEL jest nieprawidłowy"), _("Ostrzeżenie"), wxOK | wxICON_WARNING, this);
        peselCtrl->SetFocus();
        return false;
    }
    wxDateTime born;
    if (!PeselToBirthDate(pesel, born))
    {
        wxMessageBox(_("Nieprawidłowy numer PESEL, nie wskazuje na istniejącą datę lub datę z zakresu lat "
                       "1900-2100"),
                     _("Ostrzeżenie"), wxOK | wxICON_WARNING, this);
        if (peselCtrl)
            peselCtrl->SetFocus();
        return false;
    }
    if (wxMaskedTextCtrl* date = MaskedField("DATA_URODZENIA"))
    {
        // An empty date is filled without asking. A typed one that differs or cannot be parsed is
        // replaced only if the operator agrees; a refusal does not stop this method, but
        // ValidatePersonData objects to the difference later.
        if (date->GetEnteredText().empty())
            date->SetValue(FormatDate(born));
        else
        {
            const wxDateTime typed = ParseDate(date->GetEnteredText());
            if (!typed.IsValid() || !typed.IsSameDate(born))
            {
                if (wxMessageBox(
                        _("Numer PESEL nie jest zgodny z datą urodzenia. Czy zmienić datę urodzenia?"),
                        _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) == wxYES)
                    date->SetValue(FormatDate(born));
            }
        }
    }
    const int sex = PeselToSex(pesel);
    if (sex < 0)
    {
        wxMessageBox(_("Nieprawidłowy numer PESEL, znak inny niż cyfra na miejscu oznaczającym płeć"),
                     _("Ostrzeżenie"), wxOK | wxICON_WARNING, this);
        if (peselCtrl)
            peselCtrl->SetFocus();
        return false;
    }
    // The result of PeselToSex serves as the index of the item, so the order of the PLEC list must
    // match it; the count test keeps out an index the list does not have.
    if (wxComboBox* plec = ComboField("PLEC"); plec && int(plec->GetCount()) > sex)
    {
        // The blank item (a loaded record without a sex) sets nothing.
        if (plec->GetSelection() == wxNOT_FOUND || plec->GetValue().empty())
            plec->SetSelection(sex);
        else if (plec->GetSelection() != sex &&
                 wxMessageBox(_("Numer PESEL nie jest zgodny ustawioną płcią osoby. Czy zmienić płeć?"),
                              _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) == wxYES)
            plec->SetSelection(sex);
    }
    return true;
}

bool TPOsoba::HandOverPendingPesel()
{
    // Nothing waiting means nothing to do. False tells the caller to stop: the number was
    // rejected, or the operator gave up the record and the owner was told to close.
    if (!peselCtrl || !peselCtrl->TakePending())
        return true;
    if (!ApplyPeselToFields())
        return false;
    if (ownerWindow && SearchByPesel(false) == kGiveUpRecord)
    {
        ownerWindow->Close();
        return false;
    }
    return true;
}

bool TPOsoba::OnPeselEntered()
{
    if (peselCtrl)
        peselCtrl->TakePending();
    if (!ApplyPeselToFields())
        return false;
    // Unlike HandOverPendingPesel, this goes on to return true after closing the owner: the result
    // speaks of the number alone.
    if (ownerWindow && SearchByPesel(false) == kGiveUpRecord)
        ownerWindow->Close();
    return true;
}

// ---------------------------------------------------------------- searches

int TPOsoba::SearchDuplicates()
{
    // PESEL first, then the identity card, then name and address. A later search runs only when
    // the one before gave -1, that is when it was skipped, failed or found nobody; a choice made
    // in the dialog ends the chain.
    int choice = SearchByPesel(true);
    if (choice < 0)
        choice = SearchByIdCard(true);
    if (choice < 0)
        choice = SearchByNameAndAddress();
    return choice;
}

wxString TPOsoba::SearchHead() const
{
    // Head and tail enclose the criteria and must fit each other: this head opens TRANSAKCJA and
    // FILTR, and the tail closes both. A class that overrides one has to override the other
    // accordingly.
    return "<TRANSAKCJA TYP=\"KLIENT_LISTA\" DANE_GRUPY=\"1\"><FILTR>";
}

wxString TPOsoba::SearchTail() const
{
    return "<WSZYSCY WARTOSC=\"1\"/></FILTR><POLA/><WARUNEK WARTOSC=\"\"/></TRANSAKCJA>";
}

// Runs the search and, when it finds occurrences, the uniqueness dialog;
// -1 when nothing was found or the command failed, otherwise the choice,
// with the person of the row the operator selected in foundId.
int TPOsoba::RunSearch(const wxString& criteria, const wxString& info, long& foundId)
{
    TEngineQuery query;
    if (!query.Execute(SearchHead() + criteria + SearchTail()))
        return -1;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    if (rows.GetRowCount() == 0)
        return -1;
    TFOsobaUnikalnosc dialog(this, wxID_ANY, wxString());
    dialog.FillList(rows);
    dialog.SetInfoText(info);
    dialog.ShowModal();
    foundId = dialog.GetChosenPersonId();
    return dialog.GetChoice();
}

void TPOsoba::TakeOverFoundPerson(long foundId)
{
    // The argument is evaluated first, so FoundPersonRead still sees the typed values that the
    // load then overwrites. The owner is refreshed after the load, from the panel's new contents.
    LoadPersonRead(FoundPersonRead(foundId), foundId);
    RefreshOwnerAfterPersonChange(ownerWindow, *this);
    personId = foundId;
}

int TPOsoba::SearchByPesel(bool force)
{
    const wxString pesel = EnteredText("PESEL");
    if (!searchesEnabled || !peselCtrl || CountDigits(pesel) < 11)
        return -1;
    // A number already searched is not searched again. The exception is a forced search after
    // kCorrectEntry: the left side is then false and the search runs although the number is the
    // same.
    if ((!force || lastSearchChoice != kCorrectEntry) && pesel == lastPesel)
        return -1;
    wxString criteria = FormatCommand("<PESEL WARTOSC=\"%s\"/>", pesel);
    const wxString card = EnteredText("DOWOD_OSOBISTY");
    // Persons with the same identity card are left out when that card has already been searched or
    // loaded, that is when it equals lastIdCard, unless the last choice was kCorrectEntry.
    // SearchByIdCard does the same with the PESEL.
    if (FindField("DOWOD_OSOBISTY") && card.length() == 9 && lastSearchChoice != kCorrectEntry &&
        card == lastIdCard)
        criteria += SZK_LOCAL::Condition(wxString::Format("o.DOWOD_OSOBISTY NOT LIKE '%s'", card));
    // The person being edited must not turn up as its own duplicate: personId 17 adds the
    // condition that o.ID_OSOBA differs from 17.
    if (personId != 0)
        criteria += SZK_LOCAL::Condition(wxString::Format("o.ID_OSOBA <> %ld", personId));
    if (clientId != 0)
        criteria += SZK_LOCAL::Condition(wxString::Format("k.ID_KLIENT <> %ld", clientId));
    long found = 0;
    const int choice = RunSearch(criteria, _("Wyszukiwanie według numeru PESEL"), found);
    // The function passed in runs only on kTakeOverStored, when the form already shows the found
    // person; noting that card makes it count as searched.
    ApplySearchChoice(choice, found, true,
                      [this]
                      {
                          if (FindField("DOWOD_OSOBISTY"))
                              lastIdCard = EnteredText("DOWOD_OSOBISTY");
                      });
    lastPesel = pesel;
    return choice;
}

int TPOsoba::SearchByIdCard(bool force)
{
    wxMaskedTextCtrl* cardCtrl = MaskedField("DOWOD_OSOBISTY");
    if (!searchesEnabled || !cardCtrl)
        return -1;
    const wxString card = cardCtrl->GetEnteredText();
    if (card.length() < 9)
    {
        // Three characters fill the part of the mask before the six digits, and they are put in
        // upper case at that point. Searching is off meanwhile, so that an event of SetValue
        // leading back here ends at the first test.
        if (card.length() == 3)
        {
            searchesEnabled = false;
            cardCtrl->SetValue(cardCtrl->GetValue().Upper());
            searchesEnabled = true;
        }
        return -1;
    }
    if ((!force || lastSearchChoice != kCorrectEntry) && card == lastIdCard)
        return -1;
    wxString criteria = FormatCommand("<DOWOD_OSOBISTY WARTOSC=\"%s\"/>", card);
    const wxString pesel = EnteredText("PESEL");
    if (peselCtrl && CountDigits(pesel) == 11 && lastSearchChoice != kCorrectEntry && pesel == lastPesel)
        criteria += SZK_LOCAL::Condition(wxString::Format("o.PESEL NOT LIKE '%s'", pesel));
    if (personId != 0)
        criteria += SZK_LOCAL::Condition(wxString::Format("o.ID_OSOBA <> %ld", personId));
    if (clientId != 0)
        criteria += SZK_LOCAL::Condition(wxString::Format("k.ID_KLIENT <> %ld", clientId));
    long found = 0;
    const int choice = RunSearch(criteria, _("Wyszukiwanie według numeru dowodu osobistego"), found);
    ApplySearchChoice(choice, found, true, [this, &pesel] { lastPesel = pesel; });
    lastIdCard = card;
    return choice;
}

void TPOsoba::ApplySearchChoice(int choice, long found, bool keepChoice,
                                const std::function<void()>& rememberEntered)
{
    // Carries the dialog's choice into the panel's state. -1 and kGiveUpRecord fall to default and
    // change nothing, not even lastSearchChoice; closing the window is left to the callers.
    switch (choice)
    {
    case kCorrectEntry:
        // In mode 1 the entry becomes a new person again, even if an earlier take-over had set
        // personId. In mode 2, set by LoadPerson, personId stays as it is.
        if (mode == 1)
            personId = 0;
        break;
    case kTakeOverStored:
        // The load writes the PESEL and card fields, which must not start new searches.
        // rememberEntered runs after the load, so a function that reads the form gets the found
        // person's data.
        searchesEnabled = false;
        TakeOverFoundPerson(found);
        rememberEntered();
        searchesEnabled = true;
        break;
    case kTakeOverEntered:
    {
        // The typed data go over the stored person as it is now.
        TEngineQuery stored;
        // Only the id and the change counter are taken from the stored person; the form keeps the
        // typed values, which the next save writes as an edit. After a failed read neither is
        // changed and the choice is not kept.
        if (!stored.Execute(FoundPersonRead(found)))
            return;
        personId = found;
        counterPersonId = found;
        personCounter = stored.GetField("ZMIANA_NR");
        break;
    }
    default:
        return;
    }
    // The two number searches keep their choice, which steers their rule for repeats and the
    // leaving out of known numbers. The search by name passes false and so does not disturb it.
    if (keepChoice)
        lastSearchChoice = choice;
}

int TPOsoba::SearchByNameAndAddress()
{
    const wxString pesel = EnteredText("PESEL");
    if (CountDigits(pesel) == 11)
        return -1;
    wxString criteria = FormatCommand("<_NAZWISKO WARTOSC=\"%s\"/><_IMIE WARTOSC=\"%s\"/>",
                                      ValueOf("NAZWISKO"), ValueOf("IMIE"));
    const wxString born = EnteredText("DATA_URODZENIA");
    // With a date of birth the name and date are enough; without one the second name and the
    // address narrow the search instead.
    if (!born.empty())
        criteria += FormatCommand("<DATA_URODZENIA WARTOSC=\"%s\"/>", born);
    else
        criteria += FormatCommand("<_IMIE2 WARTOSC=\"%s\"/><_A_MIEJSCOWOSC WARTOSC=\"%s\"/><_A_ULICA "
                                  "WARTOSC=\"%s\"/><_A_NR_DOMU WARTOSC=\"%s\"/>",
                                  ValueOf("IMIE2"), ValueOf("A_MIEJSCOWOSC"), ValueOf("A_ULICA"),
                                  ValueOf("A_NR_DOMU"));
    const wxString card = EnteredText("DOWOD_OSOBISTY");
    if (FindField("DOWOD_OSOBISTY") && card.length() == 9)
        criteria += SZK_LOCAL::Condition(wxString::Format("o.DOWOD_OSOBISTY NOT LIKE '%s'", card));
    if (personId != 0)
    {
        criteria += SZK_LOCAL::Condition(wxString::Format("o.ID_OSOBA <> %ld", personId));
        // After a take-over personId is no longer the person loaded first: loaded 17, taken over
        // 42, and both are left out.
        if (loadedPersonId != 0 && loadedPersonId != personId)
            criteria += SZK_LOCAL::Condition(wxString::Format("o.ID_OSOBA <> %ld", loadedPersonId));
    }
    long found = 0;
    const int choice =
        RunSearch(criteria, _("Wyszukiwanie według nazwiska, imienia, imienia2, miejscowosci, ulicy"), found);
    ApplySearchChoice(choice, found, false,
                      [this]
                      {
                          lastPesel = EnteredText("PESEL");
                          if (FindField("DOWOD_OSOBISTY"))
                              lastIdCard = EnteredText("DOWOD_OSOBISTY");
                      });
    return choice;
}

// ---------------------------------------------------------------- validation

bool TPOsoba::IsPeselRequired() const
{
    if (!SZK_LOCAL::Option("WymaganyPesel"))
        return false;
    wxComboBox* kind = ComboField("INNY_DOKUMENT_TYP");
    // Only a chosen document kind whose text lacks polski lifts the requirement. The ward's panel
    // has no such list, so there kind is null and PESEL stays required while the option is on.
    return !kind || kind->GetValue().empty() || kind->GetValue().Contains("polski");
}

// Runs again after changes to the phones, the document kind or a refugee's citizenship. Order
// matters where two marks meet: TELEFON2 can be green for the second engine and must end up red
// when the option demands it.
void TPOsoba::MarkRequiredFields()
{
    auto colour = [this](const char* name, const wxColour& c)
    {
        if (wxWindow* w = FindField(name))
        {
            w->SetBackgroundColour(c);
            w->Refresh();
        }
    };
    for (const char* name : {"IMIE", "NAZWISKO", "A_ULICA", "A_MIEJSCOWOSC"})
        colour(name, RequiredColour());
    if (SZK_LOCAL::Option("WymaganyPesel"))
    {
        // White takes the mark back, because choosing another document kind can end the
        // requirement; the next two fields depend on the option alone.
        colour("PESEL", IsPeselRequired() ? RequiredColour() : *wxWHITE);
        colour("DATA_URODZENIA", RequiredColour());
        colour("PLEC", RequiredColour());
    }
    if (IsSecondEngineLoaded())
        for (const char* name : SZK_LOCAL::kSecondEngineFields)
            colour(name, SZK_LOCAL::kOptionalColour);
    if (SZK_LOCAL::Option("Adres_e_mail_kom_obowiazkowe"))
        colour("TELEFON2", RequiredColour());
    if (SZK_LOCAL::Option("Obywatelstwo_obowiazkowe") && FindField("OBYWATELSTWO"))
    {
        if (citizenshipFrame)
            citizenshipFrame->SetBackgroundColour(RequiredColour());
        colour("OBYWATELSTWO", RequiredColour());
    }
    if (wxWindow* border = FindField("DATA_PRZEKR_GRANICY"); border && border->IsShown())
        colour("DATA_PRZEKR_GRANICY", RequiredColour());
    if (HasPhoneNumber())
    {
        if (smsFrame && FindField("WYS_SMS"))
        {
            smsFrame->SetBackgroundColour(RequiredColour());
            colour("WYS_SMS", RequiredColour());
        }
        if (phoneFrame && FindField("WYS_TELEFON"))
        {
            phoneFrame->SetBackgroundColour(RequiredColour());
            colour("WYS_TELEFON", RequiredColour());
        }
    }
}

void TPOsoba::CleanNameFields()
{
    for (const char* name : SZK_LOCAL::kCleaned)
        if (wxTextCtrl* text = TextField(name))
        {
            const wxString value = text->GetValue();
            const wxString clean = StripControlChars(value, 'N');
            if (clean != value)
                text->SetValue(clean);
        }
}

bool TPOsoba::Fault(const wxString& message, const wxString& title, wxWindow* focus)
{
    // The result is false in every case, so that a check can report and end the validation in one
    // return statement. A null focus sets none.
    wxMessageBox(message, title, wxOK | wxICON_WARNING, this);
    if (focus)
        focus->SetFocus();
    return false;
}

bool TPOsoba::ValidatePersonData()
{
    // Cleaning comes first, so that a name made up only of removed characters counts as empty in
    // the checks below. Each check returns at its first fault, so the operator gets one message at
    // a time.
    CleanNameFields();
    const wxString error = _("Błąd"), warning = _("Ostrzeżenie");
    const wxString pesel = EnteredText("PESEL");
    const size_t digits = CountDigits(pesel);
    if (peselCtrl)
    {
        // No digits at all pass here; whether PESEL may be empty is decided further down by the
        // option.
        if (digits >= 1 && digits <= 10)
            return Fault(_("Numer PESEL jest za krótki"), error, peselCtrl);
        bool valid = true, exception = false;
        if (!pesel.empty())
        {
            // Both server checks under one busy cursor.
            wxBusyCursor busy;
            valid = peselCtrl->CheckOnServer();
            exception = valid && digits == 11 && IsPeselException();
        }
        // Outside the block, so that the busy cursor is gone before the message box appears.
        if (!valid)
            return Fault(_("Numer PESEL jest nieprawidłowy"), error, peselCtrl);
        if (digits == 11 && !exception)
        {
            wxDateTime born;
            if (!PeselToBirthDate(pesel, born))
                return Fault(
                    _("Nieprawidłowy numer PESEL, nie wskazuje na istniejącą datę lub datę z zakresu lat "
                      "1900-2100"),
                    warning, peselCtrl);
            const wxString typed = EnteredText("DATA_URODZENIA");
            if (FindField("DATA_URODZENIA") && !typed.empty())
            {
                const wxDateTime date = ParseDate(typed);
                // A typed date that cannot be parsed fails as well as one on another day; an empty
                // one passes, since only the option makes it required.
                if (!date.IsValid() || !date.IsSameDate(born))
                    return Fault(_("Numer PESEL nie jest zgodny z datą urodzenia"), warning,
                                 FindField("DATA_URODZENIA"));
            }
            const int sex = PeselToSex(pesel);
            wxComboBox* plec = ComboField("PLEC");
            // Compared only when a sex is chosen and the number yields one; an open choice is left
            // to the required fields below.
            if (plec && plec->GetSelection() != wxNOT_FOUND && !plec->GetValue().empty() && sex >= 0 &&
                plec->GetSelection() != sex)
                return Fault(_("Numer PESEL nie jest zgodny z ustawioną płcią"), warning, plec);
        }
    }
    if (FindField("DOWOD_OSOBISTY"))
    {
        const size_t n = EnteredText("DOWOD_OSOBISTY").length();
        // An empty card number is allowed; 1 to 8 characters are an unfinished one, as the mask
        // takes 9.
        if (n >= 1 && n <= 8)
            return Fault(_("Numer dowodu osobistego jest za krótki"), error, FindField("DOWOD_OSOBISTY"));
    }
    static const SZK_LOCAL::RequiredField kAlways[] = {
        {"IMIE", "Imię"},
        {"NAZWISKO", "Nazwisko"},
        {"A_ULICA", "Adres zamieszkania.Ulica"},
        {"A_MIEJSCOWOSC", "Adres zamieszkania.Miejscowość"},
    };
    // FindField guards the checks, so that a panel without the field is not held up by something
    // the operator cannot fill in.
    for (const SZK_LOCAL::RequiredField& r : kAlways)
        if (FindField(r.field) && EnteredText(r.field).empty())
            return Fault(SZK_LOCAL::Required(r.caption), error, FindField(r.field));
    if (SZK_LOCAL::Option("Adres_e_mail_kom_obowiazkowe") && FindField("TELEFON2") &&
        EnteredText("TELEFON2").empty())
        return Fault(SZK_LOCAL::Required("Numer telefonu komórkowego"), error, FindField("TELEFON2"));
    if (SZK_LOCAL::Option("WymaganyPesel") && peselCtrl)
    {
        // IsPeselRequired adds the rule about the other document. Date of birth and sex are
        // required whatever that document is.
        if (pesel.empty() && IsPeselRequired())
            return Fault(SZK_LOCAL::Required("Pesel"), error, peselCtrl);
        if (FindField("DATA_URODZENIA") && EnteredText("DATA_URODZENIA").empty())
            return Fault(SZK_LOCAL::Required("Data urodzenia"), error, FindField("DATA_URODZENIA"));
        if (FindField("PLEC") && EnteredText("PLEC").empty())
            return Fault(SZK_LOCAL::Required("Płeć"), error, FindField("PLEC"));
    }
    if (SZK_LOCAL::Option("Obywatelstwo_obowiazkowe") && FindField("OBYWATELSTWO") &&
        EnteredText("OBYWATELSTWO").empty())
        return Fault(SZK_LOCAL::Required("Obywatelstwo"), error, FindField("OBYWATELSTWO"));
    // Demanded only while in view; for other citizenships UpdateRefugeeFields has hidden it.
    if (wxWindow* border = FindField("DATA_PRZEKR_GRANICY");
        border && border->IsShown() && EnteredText("DATA_PRZEKR_GRANICY").empty())
        return Fault(_("Pole <Data przekr.granicy> dla uchodźcy jest wymagane i musi być wypełnione"), error,
                     border);
    if (HasPhoneNumber())
    {
        if (FindField("WYS_TELEFON") && EnteredText("WYS_TELEFON").empty())
            return Fault(SZK_LOCAL::Required("Zgoda na kontakt telefoniczny"), error,
                         FindField("WYS_TELEFON"));
        if (FindField("WYS_SMS") && EnteredText("WYS_SMS").empty())
            return Fault(SZK_LOCAL::Required("Zgoda na otrzymywanie SMS"), error, FindField("WYS_SMS"));
    }
    return true;
}
} // namespace szk
