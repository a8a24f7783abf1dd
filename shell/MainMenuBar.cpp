#include "shell/MainMenuBar.h"
#include "core/EngineExecute.h"
#include "core/LocalConfig.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include <vector>
#include <wx/menu.h>

namespace szk
{
namespace
{
const MainMenuTitle MainMenuBarTitles[] = {
    {L"&Plik", 0},           {L"&Edycja", 42},     {L"&Uczeń", 43},         {L"&Nauczyciel", 44},
    {L"&Operator", 45},      {L"&Grupa", 52},      {L"&Finanse", 46},       {L"&Raport", 47},
    {L"&Przypomnienia", 48}, {L"&Ustawienia", 49}, {L"&Administracja", 50}, {L"Po&moc", 0},
};

constexpr unsigned R = MainMenuRights;
constexpr unsigned W = MainMenuRights | MainMenuSecondEngine;

const MainMenuEntry MainMenuBarEntries[] = {
    {0, MainMenuItem, 205, L"Nowe okno", R},
    {0, MainMenuItem, 206, L"Klonuj okno", R},
    {0, MainMenuItem, 207, L"Zamknij okno", R},
    {0, MainMenuSeparator, 0, nullptr, 0},
    {0, MainMenuItem, 21, L"Drukuj", R},
    {0, MainMenuItem, 22, L"Zapisz", R},
    {0, MainMenuItem, 23, L"Otwórz w edytorze", R},
    {0, MainMenuItem, 24, L"Otwórz w arkuszu kalk.", R},
    {0, MainMenuSeparator, 0, nullptr, 0},
    {0, MainMenuItem, 27, L"Import uczniów", R},
    {0, MainMenuSubStart, 95, L"Import nauczycieli", R},
    {0, MainMenuItem, 55, L"Dane osobowe", R},
    {0, MainMenuItem, 96, L"Dane kadrowe", R},
    {0, MainMenuItem, 101, L"Służbowy adres e-mail", R},
    {0, MainMenuSubEnd, 0, nullptr, 0},
    {0, MainMenuItem, 28, L"Import płatności", R},
    {0, MainMenuSeparator, 0, nullptr, 0},
    {0, MainMenuItem, 57, L"Zmiana bazy danych", R},
    {0, MainMenuSeparator, 0, nullptr, 0},
    {0, MainMenuItem, 25, L"Zamknij", 0},
    {1, MainMenuItem, 209, L"Kopiuj", R},
    {1, MainMenuItem, 210, L"Kopiuj wszystko", R},
    {1, MainMenuSeparator, 0, nullptr, 0},
    {1, MainMenuItem, 213, L"Zaznacz wszystko", R},
    {2, MainMenuItem, 2, L"Operacje", R},
    {2, MainMenuItem, 1, L"Nowy", R},
    {2, MainMenuItem, 56, L"Import ze strony WWW", W},
    {2, MainMenuItem, 67, L"Import ze strony WWW - stara wersja", W},
    {2, MainMenuItem, 68, L"Obsługa zapisów ze strony WWW", W},
    {2, MainMenuItem, 99, L"Obsługa kontaktów ze strony WWW", W},
    {2, MainMenuItem, 86, L"Obsługa odchodzących słuchaczy", W},
    {2, MainMenuItem, 92, L"Obsługa odchodzących słuchaczy-kontrola danych", W},
    {2, MainMenuItem, 58, L"Meldunek ilości słuchaczy", W},
    {2, MainMenuItem, 97, L"Wyszukiwanie według e-mail", W},
    {3, MainMenuItem, 8, L"Operacje", R},
    {3, MainMenuItem, 7, L"Nowy", R},
    {3, MainMenuItem, 100, L"Lista", R},
    {4, MainMenuItem, 4, L"Operacje", R},
    {4, MainMenuItem, 5, L"Operacje własne", R},
    {4, MainMenuItem, 3, L"Nowy", R},
    {4, MainMenuSeparator, 0, nullptr, 0},
    {4, MainMenuItem, 6, L"Logowanie", R},
    {4, MainMenuItem, 69, L"Logowanie kontrolne", R},
    {5, MainMenuItem, 11, L"Operacje", R},
    {5, MainMenuItem, 14, L"Lista &kierunków/grup", R},
    {5, MainMenuItem, 82, L"Lista &aktywnych gałęzi głównych", R},
    {5, MainMenuItem, 88, L"Zestawienie danych grup", R},
    {6, MainMenuItem, 13, L"Operacje kasowe", R},
    {6, MainMenuItem, 63, L"Lista kas", R},
    {6, MainMenuItem, 64, L"Plan kont", R},
    {6, MainMenuItem, 65, L"Schematy księgowe", R},
    {6, MainMenuItem, 83, L"Dokumenty kosztowe", R},
    {6, MainMenuItem, 84, L"Dokumenty kosztowe-raport", R},
    {6, MainMenuItem, 85, L"Kontrahenci", R},
    {7, MainMenuItem, 12, L"Operacje", R},
    {8, MainMenuItem, 33, L"Operacje", R},
    {8, MainMenuItem, 81, L"Szybka wiadomość", R},
    {9, MainMenuItem, 17, L"Dane szkoły", R},
    {9, MainMenuItem, 18, L"Jednostki", R},
    {9, MainMenuItem, 54, L"Informacje marketingowe", R},
    {9, MainMenuItem, 91, L"Konta mail", R},
    {9, MainMenuItem, 16, L"Listy parametrów", R},
    {9, MainMenuItem, 15, L"Lista przedmiotów", R},
    {9, MainMenuItem, 80, L"Lista przedmiotów nieaktywnych", R},
    {9, MainMenuItem, 90, L"Listy przedmiotów-szkoły branżowe", R},
    {9, MainMenuItem, 60, L"Nabory", R},
    {9, MainMenuItem, 62, L"Odmiana wyrazów", R},
    {9, MainMenuItem, 19, L"Opcje", R},
    {9, MainMenuItem, 53, L"Plany nauczania", R},
    {9, MainMenuItem, 89, L"Plany nauczania-szkoły branżowe", R},
    {9, MainMenuItem, 70, L"Pracodawcy", R},
    {9, MainMenuItem, 61, L"Przedmioty do wyboru na maturze", R},
    {9, MainMenuItem, 87, L"Zawody dla miasta", R},
    {9, MainMenuSubStart, 20, L"SMS", MainMenuRightAlways},
    {9, MainMenuItem, 1772, L"Dane interfejsów", R},
    {9, MainMenuItem, 1773, L"Ustawienia aplikacji", R},
    {9, MainMenuSubEnd, 0, nullptr, 0},
    {9, MainMenuSeparator, 0, nullptr, 0},
    {9, MainMenuCheck, 204, L"Zestawienia wg daty operacji", R},
    {10, MainMenuItem, 30, L"Zamknięcie dnia", R},
    {10, MainMenuItem, 37, L"Stornowanie dokumentu", R},
    {10, MainMenuItem, 32, L"Zmiana roku szkolnego", R},
    {10, MainMenuSeparator, 0, nullptr, 0},
    {10, MainMenuItem, 31, L"Operacje", R},
    {11, MainMenuItem, 35, L"O programie...", 0},
};

bool MainMenuBarAllowed(const MainMenuRules& rules, long right)
{
    return !rules.rightsControl || (rules.hasRight && rules.hasRight(right));
}

bool MainMenuBarEntryBuilt(const MainMenuRules& rules, const MainMenuEntry& entry)
{
    if ((entry.condition & MainMenuSecondEngine) && !rules.secondEngine)
        return false;
    if (entry.condition & MainMenuRightAlways)
        return rules.hasRight && rules.hasRight(entry.id);
    if (entry.condition & MainMenuRights)
        return MainMenuBarAllowed(rules, entry.id);
    return true;
}

wxString MainMenuBarPlain(const wchar_t* caption)
{
    wxString text(caption);
    text.Replace("&", "");
    return text;
}
} // namespace

const MainMenuTitle* MainMenuTitles(size_t& count)
{
    count = std::size(MainMenuBarTitles);
    return MainMenuBarTitles;
}

const MainMenuEntry* MainMenuEntries(size_t& count)
{
    count = std::size(MainMenuBarEntries);
    return MainMenuBarEntries;
}

void BuildMainMenuBar(wxMenuBar* menuBar, const MainMenuRules& rules)
{
    while (menuBar->GetMenuCount() > 0)
        delete menuBar->Remove(menuBar->GetMenuCount() - 1);

    for (size_t m = 0; m < std::size(MainMenuBarTitles); ++m)
    {
        const MainMenuTitle& title = MainMenuBarTitles[m];
        if (title.right != 0 && !MainMenuBarAllowed(rules, title.right))
            continue;
        auto* menu = new wxMenu;
        wxMenu* target = menu;
        size_t counter = 0; // items of the target at its last separator
        bool skipSubmenu = false;
        wxMenu* submenu = nullptr;
        const MainMenuEntry* subEntry = nullptr;
        for (const MainMenuEntry& entry : MainMenuBarEntries)
        {
            if (entry.menu != static_cast<int>(m))
                continue;
            if (skipSubmenu && entry.row != MainMenuSubEnd)
                continue;
            switch (entry.row)
            {
            case MainMenuSubStart:
                if (!MainMenuBarEntryBuilt(rules, entry))
                {
                    skipSubmenu = true;
                    break;
                }
                submenu = new wxMenu;
                subEntry = &entry;
                target = submenu;
                break;
            case MainMenuSubEnd:
                if (submenu)
                    menu->AppendSubMenu(submenu, subEntry->caption, wxString());
                submenu = nullptr;
                skipSubmenu = false;
                target = menu;
                break;
            case MainMenuSeparator:
                if (menu->GetMenuItemCount() > counter)
                {
                    menu->AppendSeparator();
                    counter = menu->GetMenuItemCount();
                }
                break;
            case MainMenuItem:
            case MainMenuCheck:
                if (MainMenuBarEntryBuilt(rules, entry))
                    target->Append(static_cast<int>(entry.id), entry.caption, wxString(),
                                   entry.row == MainMenuCheck ? wxITEM_CHECK : wxITEM_NORMAL);
                break;
            }
        }
        menuBar->Append(menu, title.title);
    }
    if (wxMenuItem* item = menuBar->FindItem(204))
        item->Check(rules.statementsMode == 2);
}

MainMenuRules SessionMenuRules()
{
    MainMenuRules rules;
    rules.rightsControl = ReadBoolField(SystemOptions, "BezpKontrolaPraw");
    rules.secondEngine = IsSecondEngineLoaded();
    rules.statementsMode = LocalSettings.statementsMode;
    rules.hasRight = [](long right) { return HasRight(SessionRights, right); };
    return rules;
}

wxString MainMenuLabel(long id)
{
    int menu = -1;
    wxString path;
    const MainMenuEntry* sub = nullptr;
    for (const MainMenuEntry& entry : MainMenuBarEntries)
    {
        if (entry.row == MainMenuSubStart)
            sub = &entry;
        else if (entry.row == MainMenuSubEnd)
            sub = nullptr;
        else if ((entry.row == MainMenuItem || entry.row == MainMenuCheck) && entry.id == id)
        {
            menu = entry.menu;
            path = MainMenuBarPlain(entry.caption);
            if (sub)
                path = MainMenuBarPlain(sub->caption) + "/" + path;
            break;
        }
    }
    if (menu < 0)
        return wxString();
    return wxString(L"Menu górne- ") + MainMenuBarPlain(MainMenuBarTitles[menu].title) + "/" + path;
}
} // namespace szk
