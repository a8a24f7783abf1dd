/*
 * Edits a pupil's additional data on three notebook pages laid out from tables, in which a
 * FieldDef becomes a control held in the fields map under its record name. Construction builds the
 * first page only; the other two are built when turned to or when their controls are needed, and
 * are then filled from the kept engine answer. LoadData has to succeed before Save, which builds
 * what is absent, validates, and sends the form as a new record or as an edit with the change
 * counter. The practice period and the trade list are kept apart until their page exists.
 */
#include "forms/TFDaneDod1.h"
#include "controls/MeasuredCaption.h"
#include "controls/TabOrder.h"
#include "controls/WindowHelpers.h"
#include "forms/TPUczen.h"

#include "controls/FormWalkers.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "forms/ConflictReload.h"
#include "forms/GuardianContactChecks.h"

#include <deque>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kPredefinedId = 1;
constexpr int kVocationalSchool = 6;
constexpr long kProfessionMask = 7;

// Looked up in both fields and labels, so a name listed here must belong to a first-page row that
// has a caption.
const char* const kRepetitionFields[] = {"ZGODA_POWTARZANIE", "POWTARZA_ROK", "POWTARZA_ROK_OPIS"};

} // namespace SZK_LOCAL
} // namespace

// Chooses the control class in CreateField. Masks and list contents come later from SetupFields,
// which goes by the field's name, so a new field may need its name added there as well.
enum class TFDaneDod1::Kind
{
    Text,    // bound text field of the given length
    Date,    // the operator's date format
    PlanEnd, // a date, or month and year under "DataZakonczeniaMiesiacRok"
    Mask,    // the given mask
    Year,    // "yyyy"
    Free,    // masked field without a mask
    Check,
    List, // dictionary of the given parameter group
};

// The texts are UTF-8 and are held as bare pointers, so they must outlive the building of the box.
// The name is the key in fields and labels and becomes the window name.
struct TFDaneDod1::FieldDef
{
    const char* caption;
    const char* name;
    Kind kind;
    int length = 0;         // characters (text)
    int width = -1;         // pixels
    const char* extra = ""; // mask or dictionary group
};

struct TFDaneDod1::BoxDef
{
    const char* caption;
    // Fixes the grid at twice as many columns. A row may hold fewer pairs, which BuildBox pads,
    // but not more, or the columns after it would shift.
    int pairs; // label-field pairs a row
    std::vector<std::vector<FieldDef>> rows;
};

TFDaneDod1::TFDaneDod1(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                       const wxSize& size, long)
    : wxDialog(parent, id, wxEmptyString, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    Bind(wxEVT_BUTTON, &TFDaneDod1::OnOk, this, wxID_OK);
    // Bound on the dialog by id, because the check box is made only with the third page; its
    // command event travels up to the dialog from there.
    Bind(wxEVT_CHECKBOX, &TFDaneDod1::OnPredefinedClicked, this, SZK_LOCAL::kPredefinedId);
    notebook = new wxNotebook(this, wxID_ANY);
    const wxString captions[] = {_(L"Dane 1"), _(L"Dane 2"), _(L"Wykształcenie")};
    // The pages go into the notebook before their controls: moved into it
    // later, the toolkit would restyle and measure anew all that is on them.
    for (size_t i = 0; i < 3; ++i)
    {
        pages[i] = new wxPanel(notebook, wxID_ANY);
        notebook->AddPage(pages[i], captions[i]);
    }

    using Row = std::vector<FieldDef>;
    const BoxDef various{
        "Różne",
        3,
        {
            Row{{"Data złożenia dokumentów", "DATA_ZLOZENIA_DOK", Kind::Date},
                {"Data odebrania dokumentów", "DATA_ODEBRANIA_DOK", Kind::Date},
                {"Zgoda na powtarzanie", "ZGODA_POWTARZANIE", Kind::Check}},
            Row{{"Planowany termin zakończenia nauki", "PLAN_TERMIN_ZAK", Kind::PlanEnd},
                {"Zamieszkanie", "ZAMIESZKANIE", Kind::List, 0, -1, "ZAMIESZKANIE"}},
            Row{{"Znajomość języków obcych:   Język 1", "JEZYK_OBCY_1", Kind::List, 0, -1, "J_OBCY_ZNA"},
                {"Język 2", "JEZYK_OBCY_2", Kind::List, 0, -1, "J_OBCY_ZNA"},
                {"     Język 3", "JEZYK_OBCY_3", Kind::List, 0, -1, "J_OBCY_ZNA"}},
            Row{{"Przedłużenie sesji", "PRZEDLUZENIE_SESJI", Kind::Check},
                {"Data przedł.sesji", "DATA_PRZEDL_SESJI", Kind::Date},
                {"Termin przedł.sesji", "DATA_PRZEDL_SESJI_DO", Kind::Date}},
            Row{{"Powtarza rok/klasę/semestr", "POWTARZA_ROK", Kind::Check},
                {"Powtarzany rok/klasa/semestr", "POWTARZA_ROK_OPIS", Kind::Text, 12}},
            Row{{"Karany", "KARANY", Kind::Check},
                {"Kiedy wszedł w konflikt z prawem", "KONFL_Z_PRAWEM", Kind::List, 0, -1, "OHP_KONF"}},
            Row{{"Rodzina wielodzietna", "RODZ_WIELODZIETNA", Kind::Check},
                {"Ilość rodzeństwa", "ILOSC_RODZENSTWA", Kind::Mask, 0, -1, "##"},
                {"Wczesne wspomaganie rozwoju", "WCZESNE_WSP_ROZWOJU", Kind::Check}},
            Row{{"Rodzina niepełna", "RODZ_NIEPELNA", Kind::Check},
                {"Rodzina dotknięta bezrobociem", "RODZ_BEZROBOCIE", Kind::Check},
                {"Rodz.o złej sytuacji materialnej", "RODZ_ZLA_MATERIAL", Kind::Check}},
            Row{{"Symbol orzeczenia o niepełnosprawności", "SYMBOL_ORZECZENIA", Kind::Free, 3, 50},
                {"Rodzina patologiczna", "RODZ_PATOLOGICZNA", Kind::Check},
                {"Dom Dziecka", "DOM_DZIECKA", Kind::Check}},
        }};
    const BoxDef military{"Stosunek do służby wojskowej",
                          2,
                          {
                              Row{{"Status", "SW_STOSUNEK", Kind::List, 0, 250, "S_WOJSKOWA"},
                                  {"Kategoria", "SW_KATEGORIA", Kind::Text, 4}},
                              Row{{"Data przeniesienia do rezerwy", "SW_PRZEN_DO_REZERWY", Kind::Date},
                                  {"Nr ks.wojskowej", "SW_NR_KS_WOJSKOWEJ", Kind::Text, 12}},
                              Row{{"Powód odroczenia", "SW_ODROCZENIE_POWOD", Kind::Text, 50, 300},
                                  {"Odroczenie do", "SW_ODROCZENIE_DO", Kind::Date}},
                              Row{{"WKU w", "SW_WKU", Kind::Text, 50, 300}},
                          }};
    const BoxDef practice{
        "",
        2,
        {
            Row{{"Zostało dostarczone zaświadczenie od lekarza medycyny pracy", "ZASW_LEKARZ", Kind::Check},
                {"Rozpoczął/a realizację praktyk zawodowych", "DATA_ROZPOCZECIA_PRAKTYK", Kind::Date}},
            Row{{"Zwolniony/a z przedmiotu podstawy przedsiębiorczości", "ZWOLNIONY_PODST_PRZEDS",
                 Kind::Check},
                {"Wniosek zgłoszenia do ubezpieczenia NFZ", "DATA_WNIOSEK_NFZ", Kind::Date}},
        }};
    // Page "Dane 1"
    auto* sizer1 = new wxFlexGridSizer(1);
    sizer1->AddGrowableCol(0);
    for (const BoxDef* box : {&various, &military, &practice})
        sizer1->Add(BuildBox(pages[0], *box), 0, wxEXPAND | wxALL, 2);
    pageSizers.push_back(sizer1);

    // "Dane 2" and "Wykształcenie" are made when first turned to.
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED,
                   [this](wxBookCtrlEvent& event)
                   {
                       // Lets the notebook's own handling of the page change go on.
                       event.Skip();
                       const int page = notebook->GetSelection();
                       // The first page is already built, and a notebook without a selection gives
                       // -1, so both are passed over. The object test leaves out events that come
                       // up from a nested control.
                       if (event.GetEventObject() == notebook && page > 0)
                           MakePage(size_t(page));
                   });

    auto* ok = new wxButton(this, wxID_OK, _(L"OK"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _(L"Anuluj"));
    // Both calls need finished controls: SetupControls looks fields up by name, and DoLayout finds
    // the buttons by id and fits the first page around its content.
    SetupControls();
    DoLayout();
    (void)ok;
    (void)cancel;
    // A refused save lists only what was typed since the read.
    KeepValuesAsRead(this);
    KeepTabOrderAsMade(this, notebook);
}

// The kept answer is an owned TEngineQuery, and deleting it needs the complete type, which is
// known here.
TFDaneDod1::~TFDaneDod1() = default;

// Page "Dane 2": both guardians, the arrears, the insurer and whom to tell.
wxSizer* TFDaneDod1::BuildGuardiansPage()
{
    using Row = std::vector<FieldDef>;
    auto guardian = [](const char* caption, const char* p)
    {
        // Field names of one guardian: the prefix and the rest, kept where
        // adding more never moves them.
        static std::deque<std::string> names;
        auto n = [&](const char* rest)
        {
            // With the prefix "O_", the rest "KOD" gives "O_KOD", and with "M_" it gives "M_KOD".
            // SetupFields looks for these joined names when it sets the postcode masks.
            names.push_back(std::string(p) + rest);
            return names.back().c_str();
        };
        return BoxDef{caption,
                      3,
                      {
                          Row{{"Imię", n("IMIE"), Kind::Text, 30, 150},
                              {"Imię 2", n("IMIE2"), Kind::Text, 30, 150},
                              {"Nazwisko", n("NAZWISKO"), Kind::Text, 60, 150}},
                          Row{{"   Ulica", n("ULICA"), Kind::Text, 60, 150},
                              {"Kod pocztowy", n("KOD"), Kind::Mask, 0, -1, "##-###"},
                              {"Miejscowość/Poczta", n("MIEJSCOWOSC"), Kind::Text, 30, 150}},
                          Row{{"Inne", n("INNE"), Kind::Text, 30, 150},
                              {"Województwo", n("WOJEWODZTWO"), Kind::List, 0, 150, "WOJEWODZTWO"}},
                          Row{{"Tel.stacjonarny", n("TELEFON"), Kind::Text, 12},
                              {"Tel.komórkowy", n("TEL_KOM"), Kind::Text, 12},
                              {"Wysyłać SMS-y", n("WYS_SMS"), Kind::Check}},
                          Row{{"E-mail", n("E_MAIL"), Kind::Text, 50, 150},
                              {"Wysyłać mail-e", n("WYS_MAIL"), Kind::Check}},
                      }};
    };
    const BoxDef father = guardian("Dane ojca / pierwszego opiekuna", "O_");
    const BoxDef mother = guardian("Dane matki / drugiego opiekuna", "M_");
    // One pair, one row and an empty caption are what make BuildBox leave out the grid and stretch
    // the field across its box.
    const BoxDef singles[] = {
        {"Zaległości programowe", 1, {Row{{"", "ZAL_PROGRAMOWE", Kind::Text, 200}}}},
        {"Zakład ubezpieczeń ", 1, {Row{{"", "UBEZPIECZENIE", Kind::Text, 200}}}},
        {"Powiadomić w razie wypadku", 1, {Row{{"", "POWIADOMIC", Kind::Text, 200}}}},
    };

    auto* sizer2 = new wxFlexGridSizer(1);
    sizer2->AddGrowableCol(0);
    sizer2->Add(BuildBox(pages[1], father), 0, wxEXPAND | wxALL, 2);
    sizer2->Add(BuildBox(pages[1], mother), 0, wxEXPAND | wxALL, 2);
    for (const BoxDef& box : singles)
        sizer2->Add(BuildBox(pages[1], box), 0, wxEXPAND | wxALL, 2);
    return sizer2;
}

// Page "Wykształcenie": the trade, the previous school and the practice.
wxSizer* TFDaneDod1::BuildEducationPage()
{
    using Row = std::vector<FieldDef>;
    const BoxDef training{
        "Kształcenie zawodowe",
        2,
        {
            Row{{"Zawód", "ZAWOD", Kind::List, 0, 300, "ZAWOD"},
                {"           Przystąpienie do egzaminu", "EGZAMIN_TYP", Kind::List, 0, 200, "OHP_EGZ"}},
            Row{{"Kształcenie praktyczne", "KSZT_PRAKTYCZNE", Kind::List, 0, 300, "OHP_KSZT"}},
        }};
    const BoxDef lowerSchool{
        "Szkoła niższego szczebla",
        2,
        {
            Row{{"Nazwa szkoły", "SZKOLA_NIZEJ_NAZWA", Kind::Text, 50, 300},
                {"Typ", "SZKOLA_NIZEJ_TYP", Kind::List, 0, 200, "SZKOLA_TYP"}},
            Row{{"Adres", "SZKOLA_NIZEJ_ADRES", Kind::Text, 50, 300},
                {"Data rozpoczęcia", "SZKOLA_NIZEJ_DATA_ROZP", Kind::Year}},
            Row{{"Data ukończenia", "SZKOLA_NIZEJ_DATA", Kind::Year},
                {"Sposób ukończenia", "SZKOLA_NIZEJ_UKON", Kind::List, 0, 300, "UKON_SZK"}},
            Row{{"Opinia o przyjęciu do OHP", "WYNIK_OPINII", Kind::List, 0, 300, "OHP_OPIN"}},
        }};

    auto* sizer3 = new wxFlexGridSizer(1);
    sizer3->AddGrowableCol(0);
    // Made before BuildBox runs, because the "ZAWOD" row puts this check box into its own sizer.
    // It stays outside the fields map, so it is named here and prepared in MakePage, not in
    // SetupFields.
    predefined = new wxXmlCheckBox(pages[2], SZK_LOCAL::kPredefinedId, _(L"Predefiniowany"));
    predefined->SetName("PREDEF_ZAWOD");
    sizer3->Add(BuildBox(pages[2], training), 0, wxEXPAND | wxALL, 2);
    sizer3->Add(BuildBox(pages[2], lowerSchool), 0, wxEXPAND | wxALL, 2);
    {
        auto* box = new wxStaticBox(pages[2], wxID_ANY, _(L"Praktyka zawodowa"));
        auto* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
        auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
        grid->AddGrowableCol(1);
        auto* place = new wxStaticText(pages[2], wxID_ANY, _(L"Miejsce praktyki"));
        wxWindow* placeField = CreateField(pages[2], {"", "PRAKTYKA_MIEJSCE", Kind::Text, 50, 300});
        grid->Add(place, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        grid->Add(placeField, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxStaticText(pages[2], wxID_ANY, _(L"Okres praktyki")), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* row = new wxFlexGridSizer(1, 7, 0, 0);
        // The number and the unit are left unnamed and outside fields: together they form the
        // single value PRAKTYKA_OKRES, which LoadPeriod splits and BuildAttributes joins.
        periodNumber = new wxMaskedTextCtrl(pages[2], wxID_ANY);
        periodNumber->SetMask("##");
        periodNumber->SetMinSize(wxSize(30, -1));
        // The order counts: LoadPeriod and BuildAttributes take index 0 as "T" and index 1 as "M".
        const wxString units[] = {_(L"Tydzień"), _(L"Miesiąc")};
        periodUnit = new wxComboBox(pages[2], wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(100, -1), 2,
                                    units, wxCB_READONLY | wxCB_DROPDOWN);
        periodUnit->SetSelection(wxNOT_FOUND);
        row->Add(periodNumber, 0, wxALIGN_CENTER_VERTICAL);
        row->Add(periodUnit, 0, wxALIGN_CENTER_VERTICAL);
        for (const FieldDef& f : {FieldDef{"     Od", "PRAKTYKA_DATA_OD", Kind::Date},
                                  FieldDef{"Do", "PRAKTYKA_DATA_DO", Kind::Date}})
        {
            row->Add(new wxStaticText(pages[2], wxID_ANY, wxGetTranslation(wxString::FromUTF8(f.caption))), 0,
                     wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
            row->Add(CreateField(pages[2], f), 0, wxALIGN_CENTER_VERTICAL);
        }
        grid->Add(row, 0, wxEXPAND);
        boxSizer->Add(grid, 1, wxEXPAND);
        sizer3->Add(boxSizer, 0, wxEXPAND | wxALL, 2);
    }
    return sizer3;
}

// Builds and fills a late page once; later calls return at once. Callers pass 1 or 2, since the
// constructor builds page 0 itself and an index other than 1 leads to the education page.
void TFDaneDod1::MakePage(size_t index)
{
    if (pageMade[index])
        return;
    // Set before the building starts, so that a nested request for the same page returns instead
    // of building it twice.
    pageMade[index] = true;
    wxWindow* page = pages[index];
    // Measured while the page is still empty, so that GrowWindowForPage learns the room there was
    // before the new controls.
    const wxSize room = page->GetSize();
    wxSizer* sizer = index == 1 ? BuildGuardiansPage() : BuildEducationPage();
    // Has to come before the answer is loaded: it puts in the names, lists and masks, and it
    // clears the selection of the lists it fills.
    SetupFields(page);
    if (index == 2)
    {
        periodUnit->SetSelection(wxNOT_FOUND);
        predefined->SetValue(false);
        predefined->Hide();
        profession = wxDynamicCast(fields["ZAWOD"], wxXmlComboBox);
        // A list chosen before this page existed was only remembered. It goes in now, ahead of the
        // answer, because setting a list clears the chosen trade.
        if (professionItemsSet)
            SetProfessionList(professionItems);
        LoadPeriod(keptPeriod);
    }
    // There is no answer for a first record or before a completed read; the page then stays blank.
    if (answer)
        LoadFormFromAnswer(page, *answer);
    page->SetSizer(sizer);
    KeepTabOrderAsMade(page, nullptr);
    GrowWindowForPage(this, page, room);
    page->Layout();
    // Filled as read: a refused save does not list it as typed.
    KeepPageValuesAsRead(this, FormShownValues(page));
}

void TFDaneDod1::MakeLatePages()
{
    MakePage(1);
    MakePage(2);
}

// The control does not exist until the third page is made, so asking for it makes the page. The
// cast lets a const getter do that.
wxMaskedTextCtrl* TFDaneDod1::GetPeriodNumber() const
{
    const_cast<TFDaneDod1*>(this)->MakePage(2);
    return periodNumber;
}

wxComboBox* TFDaneDod1::GetPeriodUnit() const
{
    const_cast<TFDaneDod1*>(this)->MakePage(2);
    return periodUnit;
}

// Makes one control and registers it in fields. Names must be unique in the dialog: a repeated one
// would replace the earlier entry, and that control would then get no name, mask or list.
wxWindow* TFDaneDod1::CreateField(wxWindow* page, const FieldDef& f)
{
    const wxString name = wxString::FromUTF8(f.name);
    wxWindow* w = nullptr;
    switch (f.kind)
    {
    case Kind::Text:
    {
        auto* t = new wxXmlTextCtrl(page, wxID_ANY);
        t->SetMaxLength(f.length);
        w = t;
        break;
    }
    case Kind::Date:
    case Kind::PlanEnd:
    case Kind::Mask:
    case Kind::Year:
    case Kind::Free:
    {
        auto* m = new wxXmlMaskedTextCtrl(page, wxID_ANY);
        // The length matters here only for the unmasked kind; SetupFields gives the other kinds a
        // mask instead.
        if (f.kind == Kind::Free)
            m->SetMaxLength(f.length);
        w = m;
        break;
    }
    case Kind::Check:
        w = new wxXmlCheckBox(page, wxID_ANY, wxEmptyString);
        break;
    case Kind::List:
    {
        // One blank entry fills the list until SetupFields puts in the dictionary's choices.
        const wxString empty[] = {wxString()};
        // The conflict list alone also takes typing.
        const long style = name == "KONFL_Z_PRAWEM" ? wxCB_DROPDOWN : wxCB_READONLY | wxCB_DROPDOWN;
        auto* c = new wxXmlComboBox(page, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 1, empty,
                                    style);
        if (f.width > 0)
            c->SetMinSize(wxSize(f.width, 21));
        w = c;
        break;
    }
    }
    if (f.width > 0 && f.kind != Kind::List)
        w->SetMinSize(wxSize(f.width, -1));
    fields[name] = w;
    return w;
}

// Turns a box definition into a framed grid, with a caption cell and a field cell for a pair. The
// box needs at least one row, and the controls become children of the page, which SetupFields
// relies on to tell the pages apart.
wxSizer* TFDaneDod1::BuildBox(wxWindow* page, const BoxDef& box)
{
    auto* frame = new wxStaticBox(page, wxID_ANY, wxGetTranslation(wxString::FromUTF8(box.caption)));
    auto* boxSizer = new wxStaticBoxSizer(frame, wxVERTICAL);
    // The row count is tested before the first row is read. A field laid out this way gets no
    // entry in labels.
    const bool single = box.pairs == 1 && box.rows.size() == 1 && *box.rows[0][0].caption == '\0';
    if (single)
    {
        boxSizer->Add(CreateField(page, box.rows[0][0]), 0, wxEXPAND);
        return boxSizer;
    }
    // Caption and field take a cell apiece: the first page's box of nine rows and three pairs
    // becomes a grid of 9 by 6.
    auto* grid = new wxFlexGridSizer(static_cast<int>(box.rows.size()), box.pairs * 2, 0, 0);
    for (const auto& row : box.rows)
    {
        for (const FieldDef& f : row)
        {
            auto* label = NewMeasuredCaption(page, wxGetTranslation(wxString::FromUTF8(f.caption)));
            // Kept by field name so that SetupControls can hide a caption together with its field.
            labels[wxString::FromUTF8(f.name)] = label;
            wxWindow* field = CreateField(page, f);
            if (wxString::FromUTF8(f.name) == "ZAWOD")
            {
                auto* first = new wxBoxSizer(wxHORIZONTAL);
                first->Add(predefined, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
                first->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
                grid->Add(first, 0, wxALIGN_RIGHT);
            }
            else
                grid->Add(label, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
            grid->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, f.width >= 150 ? 50 : 0);
        }
        // A grid sizer fills its cells strictly in order, so a short row needs two spacers for an
        // absent pair; without them the next row would start in the free cells. Two pairs in a
        // three-pair box get one such couple, a single pair gets two.
        for (size_t i = row.size(); i < static_cast<size_t>(box.pairs); ++i)
        {
            grid->Add(20, 20);
            grid->Add(20, 20);
        }
    }
    boxSizer->Add(grid, 1, wxEXPAND);
    return boxSizer;
}

// Gives the controls of one page their names, lists and masks, going by the field name. It runs
// once for a page, right after its controls are made and before any values are loaded.
void TFDaneDod1::SetupFields(wxWindow* page)
{
    const wxString planMask = PlannedEndMask();
    const struct
    {
        const char* name;
        const char* mask;
    } fixedMasks[] = {{"ILOSC_RODZENSTWA", "##"},
                      {"O_KOD", "##-###"},
                      {"M_KOD", "##-###"},
                      {"SZKOLA_NIZEJ_DATA_ROZP", "yyyy"},
                      {"SZKOLA_NIZEJ_DATA", "yyyy"}};
    for (auto& [name, window] : fields)
    {
        // The map holds the fields of all the pages built so far. Without this test, making a late
        // page would clear the list choices already shown on an earlier one.
        if (window->GetParent() != page)
            continue;
        window->SetName(name);
        if (auto* combo = wxDynamicCast(window, wxXmlComboBox))
        {
            // Names without a branch serve as their own group, as "ZAMIESZKANIE" and "ZAWOD" do.
            // The three language fields share one group, and so do the two guardians' provinces. A
            // new list whose group is called otherwise needs a branch here.
            combo->SetIdList(DictionaryChoices(name.StartsWith("JEZYK_OBCY")  ? wxString("J_OBCY_ZNA")
                                               : name.EndsWith("WOJEWODZTWO") ? wxString("WOJEWODZTWO")
                                               : name == "KONFL_Z_PRAWEM"     ? wxString("OHP_KONF")
                                               : name == "SW_STOSUNEK"        ? wxString("S_WOJSKOWA")
                                               : name == "EGZAMIN_TYP"        ? wxString("OHP_EGZ")
                                               : name == "KSZT_PRAKTYCZNE"    ? wxString("OHP_KSZT")
                                               : name == "SZKOLA_NIZEJ_TYP"   ? wxString("SZKOLA_TYP")
                                               : name == "SZKOLA_NIZEJ_UKON"  ? wxString("UKON_SZK")
                                               : name == "WYNIK_OPINII"       ? wxString("OHP_OPIN")
                                                                              : name));
            combo->SetSelection(wxNOT_FOUND);
        }
        else if (auto* masked = wxDynamicCast(window, wxXmlMaskedTextCtrl))
        {
            // The last match wins: "SZKOLA_NIZEJ_DATA_ROZP" first gets the session's date format
            // because it contains "_DATA_", then the fixed "yyyy" replaces it. "SYMBOL_ORZECZENIA"
            // matches nothing, so its mask stays empty and is not set.
            wxString mask;
            if (name == "PLAN_TERMIN_ZAK")
                mask = planMask;
            else if (name.StartsWith("DATA_") || name.Contains("_DATA_") || name == "SW_PRZEN_DO_REZERWY" ||
                     name == "SW_ODROCZENIE_DO")
                mask = SessionDateFormat;
            for (const auto& fixed : fixedMasks)
                if (name == fixed.name)
                    mask = fixed.mask;
            if (!mask.empty())
                masked->SetMask(mask);
        }
    }
}

void TFDaneDod1::SetupControls()
{
    SetTitle(_(L"Dane dodatkowe"));
    SetupFields(pages[0]);
    fields["DATA_ZLOZENIA_DOK"]->SetFocus();
    SetSearchAccelerator(this);
    // Decided before DoLayout fits the page, as sizers give no room to hidden windows. The fields
    // are hidden, not removed, so they remain in the map.
    if (ReadBoolField(SystemOptions, "BrakEwidencjiPowtarzania"))
    {
        for (const char* name : SZK_LOCAL::kRepetitionFields)
        {
            fields[name]->Hide();
            labels[name]->Hide();
        }
    }
}

void TFDaneDod1::DoLayout()
{
    // Sizers and pages match by index. Only the first page has a sizer here; MakePage sets those
    // of the late pages.
    for (size_t i = 0; i < pageSizers.size(); ++i)
        pages[i]->SetSizerAndFit(pageSizers[i]);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(FindWindow(wxID_OK), 0, wxALL, 5);
    buttons->Add(FindWindow(wxID_CANCEL), 0, wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 1, 0, 0);
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(0);
    grid->Add(notebook, 1, wxEXPAND);
    grid->Add(buttons, 0, wxALIGN_CENTER);
    SetSizerAndFit(grid);
    Layout();
    Centre();
}

// Tries the pages already made first, so a first-page name builds nothing. A miss makes both late
// pages and looks again; a name unknown even then gives null, at the price of having built them.
wxWindow* TFDaneDod1::FindField(const wxString& name) const
{
    auto it = fields.find(name);
    if (it == fields.end() && !(pageMade[1] && pageMade[2]))
    {
        const_cast<TFDaneDod1*>(this)->MakeLatePages();
        it = fields.find(name);
    }
    return it == fields.end() ? nullptr : it->second;
}

// Remembers the list whether or not the trade field exists, so the latest one is there when
// MakePage needs it. On an existing field the chosen trade is cleared, so a stored trade must be
// loaded after this call.
void TFDaneDod1::SetProfessionList(const wxArrayString& list)
{
    professionItems = list;
    // Tells a list set empty from no list set at all: an empty one also replaces the dictionary's
    // choices that SetupFields put in.
    professionItemsSet = true;
    if (!profession)
        return;
    profession->SetIdList(list);
    profession->SetSelection(wxNOT_FOUND);
}

// Splits the stored text at its first underscore: "3_M" shows 3 with the second unit, and "3"
// alone shows the number with no unit chosen. The third page must exist when this is called.
void TFDaneDod1::LoadPeriod(const wxString& period)
{
    if (period.empty())
        return;
    periodNumber->SetValue(period.BeforeFirst('_'));
    const wxString unit = period.AfterFirst('_');
    periodUnit->SetSelection(unit == "T" ? 0 : unit == "M" ? 1 : wxNOT_FOUND);
}

// Reads the pupil's group and, for a vocational school, narrows the trades to those of the group's
// branch. False means a failed read. The school kind found here later decides in Validate whether
// a trade is compulsory.
bool TFDaneDod1::LoadGroup()
{
    TEngineQuery client;
    if (!client.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", clientId), true, false))
        return false;
    const long category = client.GetFieldLong("ID_KATEGORIA");
    // A pupil without a category is no failure: the trade list stays as it was.
    if (category == 0)
        return true;
    if (!group.Load(category))
        return false;
    if (group.schoolKind == SZK_LOCAL::kVocationalSchool)
    {
        branchChoice.Load(group.branchId, SZK_LOCAL::kProfessionMask);
        branchProfessions.clear();
        for (const wxString& item : branchChoice.GetChoiceItems())
            branchProfessions.Add(item);
        // Takes the place of the dictionary list that LoadData has just set.
        SetProfessionList(branchProfessions);
    }
    return true;
}

// A record id of 0 asks for the client's record, if there is one. Failed reads return without a
// message and without setting fieldsLoaded, which makes Save refuse. The flag is never cleared
// here, so a caller who reloads must clear it first.
void TFDaneDod1::LoadData(long record, long client)
{
    recordId = record;
    clientId = client;
    // Dropped before reading, so that a late page made after a failed read is not filled from the
    // previous record.
    answer.reset();
    keptPeriod.clear();
    if (recordId == 0)
    {
        long found = 0;
        TEngineQuery idQuery;
        if (idQuery.GetId(FormatCommand("<DANE_DOD_ID ID_KLIENT=\"%ld\"/>", clientId), found, true, false))
        {
            recordId = found;
            if (found == 0)
            {
                // A first record: a trade-school pupil chooses from the branch's trades already.
                LoadGroup();
                // No stored record exists that blank fields could overwrite, so saving is allowed.
                fieldsLoaded = true;
                return;
            }
        }
    }
    auto read = std::make_unique<TEngineQuery>();
    TEngineQuery& query = *read;
    if (!query.Execute(
            FormatCommand("<DANE_DOD_DANE ID_DANE_DOD=\"%ld\" ID_KLIENT=\"%ld\"/>", record, clientId), true,
            false))
        return;
    // The caller may know only one of the two ids; the answer supplies the one still 0. The
    // client's must be settled before LoadGroup, which asks by it.
    if (recordId == 0)
        recordId = StrToLong(query.GetField("ID_DANE_DOD"));
    if (clientId == 0)
        clientId = StrToLong(query.GetField("ID_KLIENT"));
    recordStatus = static_cast<int>(StrToLong(query.GetField("STATUS")));
    // Goes back to the engine with an edit, so it has to come from the same read as the values
    // shown.
    changeCounter = StrToLong(query.GetField("ZMIANA_NR"));
    keptPeriod = query.GetField("PRAKTYKA_OKRES");
    // If the page is not made yet, MakePage loads the kept period when it builds it.
    if (pageMade[2])
        LoadPeriod(keptPeriod);
    // A nonzero PREDEF_ZAWOD selects the group "OHP_ZAW". LoadGroup may then put a branch's trades
    // in its place. Both steps come before the form is filled, since changing the list clears the
    // chosen trade.
    SetProfessionList(
        DictionaryChoices(StrToLong(query.GetField("PREDEF_ZAWOD")) != 0 ? "OHP_ZAW" : "ZAWOD"));
    if (!LoadGroup())
        return;
    LoadFormFromAnswer(this, query);
    // Kept for the pages not made yet, which MakePage fills from it. It is stored only after a
    // complete load, so a failed one leaves no answer behind.
    answer = std::move(read);
    fieldsLoaded = true;
}

void TFDaneDod1::ShowError(const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
}

// Stops at the first rule broken, shows its message and returns false. The late pages are made
// first because the rules read controls on both of them.
bool TFDaneDod1::Validate()
{
    MakeLatePages();
    // Only a number without a unit is refused. A unit without a number passes, and BuildAttributes
    // then sends an empty period.
    if (!periodNumber->GetEnteredText().empty() && periodUnit->GetValue().empty())
    {
        ShowError(_(L"Jeżeli podana jest długość okresu praktyki musi być również określona jednostka"));
        return false;
    }
    // The check gets a lookup by name instead of the dialog itself; an empty text means no error.
    if (const wxString error = GuardianContactError([this](const wxString& name) { return FindField(name); });
        !error.empty())
    {
        ShowError(error);
        return false;
    }
    // The group is loaded for a first record as well as for a stored one, so the rule covers both.
    if (group.schoolKind == SZK_LOCAL::kVocationalSchool && profession->GetSelection() == wxNOT_FOUND)
    {
        ShowError(_(L"Wypełnienie zawodu dla ucznia szkoły branżowej jest obowiązkowe"));
        return false;
    }
    return true;
}

wxString TFDaneDod1::BuildAttributes()
{
    // Every page made: the record is sent whole, what was never turned to as read.
    MakeLatePages();
    wxString period;
    const wxString number = periodNumber->GetEnteredText();
    if (!number.empty())
    {
        // The reverse of LoadPeriod: 3 with the second unit chosen gives "3_M".
        const int unit = periodUnit->GetSelection();
        period = number + "_" + (unit == 0 ? "T" : unit == 1 ? "M" : "");
    }
    // A trimmed copy that only decides the flag MA_ZAL_PROGRAMOWE: text made of blanks counts as
    // no arrears and gives 0.
    wxString arrears = static_cast<wxTextCtrl*>(fields["ZAL_PROGRAMOWE"])->GetValue();
    arrears.Trim(true);
    // The form's text is already a run of attributes, so it goes in as an XmlFragment and not as a
    // plain string value.
    return FormatCommand(
        " ID_KLIENT            =\"%ld\" %s PRAKTYKA_OKRES       =\"%s\" MA_ZAL_PROGRAMOWE    "
        "=\"%d\" STATUS               =\"%d\" ",
        clientId, XmlFragment{FormToXml(this, false)}, period, arrears.empty() ? 0 : 1, recordStatus);
}

// Sends the record and returns true only when the engine took it. An id of 0 makes a new record;
// any other id makes an edit that can offer to reload.
bool TFDaneDod1::Save()
{
    MakeLatePages();
    // Empty fields of a record that could not be read would overwrite it.
    if (!fieldsLoaded)
    {
        ShowError(_(L"Dane dodatkowe nie zostały wczytane - zapis nie jest możliwy"));
        return false;
    }
    if (!Validate())
        return false;
    if (recordId == 0)
    {
        // Set before BuildAttributes runs, because that writes STATUS from it.
        recordStatus = 1;
        return EngineSetId("<DANE_DOD_NOWE " + BuildAttributes() + "/>", recordId, true, false);
    }
    return SaveEditOrOfferReload(
        this,
        FormatCommand("<DANE_DOD_EDYTUJ ID_DANE_DOD=\"%ld\" ZMIANA_NR=\"%ld\" ", recordId, changeCounter) +
            BuildAttributes() + "/>",
        nullptr,
        [this]
        {
            // LoadData only ever raises this flag, so it is lowered first; its value afterwards
            // tells whether the reload came through.
            fieldsLoaded = false;
            LoadData(recordId, clientId);
            return fieldsLoaded;
        });
}

// The event is not skipped, so the dialog's standard OK handling does not run, and a refused or
// failed save leaves the window open with what was typed.
void TFDaneDod1::OnOk(wxCommandEvent&)
{
    if (Save())
        EndModal(wxID_OK);
}

// The trade chosen so far is cleared along with the old list and has to be picked again.
void TFDaneDod1::OnPredefinedClicked(wxCommandEvent&)
{
    SetProfessionList(DictionaryChoices(predefined->GetValue() ? "OHP_ZAW" : "ZAWOD"));
}
} // namespace szk
