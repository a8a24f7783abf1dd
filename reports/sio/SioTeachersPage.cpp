/*
 * Runs the teachers' report and shows its rows in a virtual list that asks GetCell for its texts.
 * Fill takes the answer's text and tries ReadInPlace, which leaves the rows and the DANE element
 * inside that text; if the layout is not the expected one, ReadParsed builds elements and copies
 * the cells instead. Both end in ShowRows, and GetCell hides from the other methods which of the
 * two stores is in use. The text for the SIO file and the page's HTML are made only when
 * GetReportData or GetHtml is first called, and Fill drops them.
 */
#include "reports/sio/SioTeachersPage.h"

#include "controls/ListExports.h"
#include "controls/TCellListView.h"
#include "core/TEngineQuery.h"
#include "core/TLightTableRows.h"
#include "core/XmlHelpers.h"
#include "core/XmlTextHelpers.h"
#include "reports/sio/SioExportProgress.h"
#include "reports/sio/SioFileWriter.h"
#include "reports/sio/SioReportPage.h"

#include <algorithm>
#include <array>
#include <functional>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The list's captions, in the columns' order of the answer's LISTA.
std::array<wxString, SioTeachersPage::kColumns> Captions()
{
    return {_("Nazwisko"), _(L"Imię"), _("PESEL"), _(L"Płeć"), _("Rok urodzenia"), _(L"Stopień awansu")};
}

// The first child element of that name, or null. A null node is accepted, so calls can be nested
// without a check between them: a record without LISTA or TABLE simply gives no rows.
const wxXmlNode* Child(const wxXmlNode* node, const wxString& name)
{
    for (const wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
            return child;
    return nullptr;
}

// An element's text without copying its children's list.
wxString TextOf(const wxXmlNode* node)
{
    // The shortcut holds only for a single text or CDATA child; an empty element or one with
    // several children takes the general call below. The node itself must not be null.
    const wxXmlNode* text = node->GetChildren();
    if (text && !text->GetNext() &&
        (text->GetType() == wxXML_TEXT_NODE || text->GetType() == wxXML_CDATA_SECTION_NODE))
        return text->GetContent();
    return node->GetNodeContent();
}
} // namespace SZK_LOCAL
} // namespace

SioTeachersPage::SioTeachersPage(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    progress = new TProgressStrip(this);
    title = new wxStaticText(this, wxID_ANY, _("Raport SIO - nauczyciele"));
    title->SetFont(title->GetFont().Bold().Larger());
    groupLine = new wxStaticText(this, wxID_ANY, wxString());
    noneLine = new wxStaticText(this, wxID_ANY, _("Brak nauczycieli"));
    noneLine->Hide();
    list = new TCellListView(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxBORDER_THEME);
    // The captions' order gives the column numbers that GetCell and ShowRows use. These first
    // widths fit the captions alone; ShowRows sets them again from the data.
    int column = 0;
    for (const wxString& caption : SZK_LOCAL::Captions())
    {
        list->AppendColumn(caption);
        list->SetColumnWidth(column++, list->GetTextExtent(caption).x + 24);
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(progress, 0, wxEXPAND);
    sizer->Add(title, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    sizer->Add(groupLine, 0, wxALL, 8);
    sizer->Add(noneLine, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    sizer->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(sizer);
}

// Defined here, where the types behind the page's owning pointers are complete, as deleting them
// requires.
SioTeachersPage::~SioTeachersPage() = default;

TProgressStrip::Outcome SioTeachersPage::Fill(const wxString& command)
{
    TEngineQuery query;
    // The answer's record is read here, not built into elements.
    query.LeaveRecordUnparsed(true);
    const TProgressStrip::Outcome outcome =
        progress->Run([&query, &command] { return query.Execute(command, false, true); });
    // A run that was not completed returns before anything is cleared, so the page goes on showing
    // the rows it had.
    if (outcome != TProgressStrip::Outcome::Done)
        return outcome;
    // The data is written out when a file is filled from it.
    reportData.clear();
    data.reset();
    // A dataLength of 0 means that no unread DANE is left in answerText; ReadInPlace sets both
    // values again.
    dataFrom = dataLength = 0;
    html.clear();
    // Dropped before answerText is refilled below, because these rows were given its address and
    // read from it.
    lightRows.reset();
    lightTable.reset();
    cells.clear();
    size_t from = 0, length = 0;
    query.TakeText(answerText, from, length);
    // The record's text alone.
    if (answerText.length() - from > length)
        answerText.erase(from + length);
    // The tail is cut first, while from still counts from the start of the whole text. With from
    // 40, length 1000 and 1100 characters, the last 60 go and then the first 40, which leaves the
    // record at position 0.
    answerText.erase(0, from);
    if (!ReadInPlace())
        ReadParsed();
    return outcome;
}

// Finds the parts of the record by their tags and reads the rows where they lie. Members are
// changed only after every check has passed, so on false answerText is intact and ReadParsed can
// start from it.
bool SioTeachersPage::ReadInPlace()
{
    // The record: the page (escaped text), DANE, then LISTA with the rows;
    // no element's text holds a tag (every "<" in it is escaped).
    const std::wstring_view text(answerText.wx_str(), answerText.length());
    // Looked for by a searcher that skips: every tag starts with "<".
    constexpr std::wstring_view between = L"</DANE><LISTA";
    const auto found = std::search(text.begin(), text.end(),
                                   std::boyer_moore_horspool_searcher(between.begin(), between.end()));
    // The first "<DANE" must come before the "</DANE><LISTA" found above; the check of daneEnd
    // against dane below refuses any other order.
    const size_t dane = text.find(L"<DANE");
    if (found == text.end() || dane == std::wstring_view::npos)
        return false;
    const size_t daneEnd = size_t(found - text.begin());
    // "</DANE>" has 7 characters, so this is the "<" of "<LISTA". With daneEnd at 500 the list
    // starts at 507.
    const size_t list = daneEnd + 7;
    const size_t open = text.find(L"<TABLE>", list);
    // Searched from the end, so the range between the two tags reaches to the last table end in
    // the record.
    const size_t close = text.rfind(L"</TABLE>");
    if (daneEnd < dane || open == std::wstring_view::npos || close == std::wstring_view::npos || close < open)
        return false;
    // The list's element and head as the full reading makes them.
    wxString head(answerText, list, open + 7 - list);
    // The text cut out ends just after "<TABLE>", so closing both elements gives a small document
    // with no rows. Parsing it costs little and yields the attributes of LISTA, of which GRUPA is
    // needed below.
    head << "</TABLE></LISTA>";
    std::unique_ptr<wxXmlNode> element = ParseXmlText(head);
    if (!element || element->GetName() != "LISTA")
        return false;
    auto table = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "TABLE");
    auto rows = std::make_unique<TLightTableRows>();
    if (!rows->Read(answerText, open + 7, close, table.get()))
        return false;
    // The rows keep a pointer to answerText, not a copy, so the string must not be changed or
    // emptied as long as lightRows is set.
    rows->KeepSource(&answerText);
    lightRows = std::move(rows);
    lightTable = std::move(table);
    rowCount = long(lightRows->RowCount());
    // Only the place of DANE is noted, both tags included: from 100 with daneEnd at 500 the length
    // is 500 + 7 - 100 = 407. GetReportData parses that piece when it is needed.
    dataFrom = dane;
    dataLength = daneEnd + 7 - dane;
    ShowRows(element->GetAttribute("GRUPA"));
    return true;
}

// The fallback for a record ReadInPlace refused. lightRows is null here, which makes GetCell and
// ShowRows read from cells.
void SioTeachersPage::ReadParsed()
{
    std::unique_ptr<wxXmlNode> record = ParseXmlText(answerText);
    // Frees the text's memory at once, since the parsed elements hold their own strings.
    wxString().swap(answerText);
    if (wxXmlNode* found = FindXmlNode(record.get(), "DANE"); found && found->GetParent())
    {
        // Taken out of the tree before data owns it; otherwise the record would delete the same
        // node at the end of this method. RemoveChild only unlinks the node.
        found->GetParent()->RemoveChild(found);
        data.reset(found);
    }
    const wxXmlNode* rows = FindXmlNode(record.get(), "LISTA");
    for (const wxXmlNode* tr = SZK_LOCAL::Child(SZK_LOCAL::Child(rows, "TABLE"), "tr"); tr;
         tr = tr->GetNext())
    {
        if (tr->GetType() != wxXML_ELEMENT_NODE)
            continue;
        // Each row adds exactly kColumns cells: further td elements are ignored and missing ones
        // are filled with empty texts. The index arithmetic on cells and the row count below rely
        // on this.
        int column = 0;
        for (const wxXmlNode* td = tr->GetChildren(); td && column < kColumns; td = td->GetNext())
        {
            if (td->GetType() != wxXML_ELEMENT_NODE)
                continue;
            cells.push_back(SZK_LOCAL::TextOf(td));
            ++column;
        }
        for (; column < kColumns; ++column)
            cells.emplace_back();
    }
    rowCount = long(cells.size() / kColumns);
    ShowRows(rows ? rows->GetAttribute("GRUPA") : wxString());
}

// Turns DANE into the writer's UTF-8 text on the first call and keeps the result. The element
// comes from the noted piece of answerText or, after ReadParsed, is already in data; either way it
// is freed once written out, and later calls return the kept text.
const std::string& SioTeachersPage::GetReportData()
{
    if (!data && dataLength > 0)
    {
        data = ParseXmlText(answerText.substr(dataFrom, dataLength));
        // Marks the piece as used, so a later call does not parse it again after data has been
        // released.
        dataLength = 0;
    }
    if (data)
    {
        reportData = SioFileWriter::DataText(data.get());
        data.reset();
    }
    return reportData;
}

// Builds the page from the rows on the first call and returns the kept text until the next Fill
// clears it. Without rows the body is the same note the page shows.
wxString SioTeachersPage::GetHtml()
{
    if (!html.empty())
        return html;
    wxString body;
    if (rowCount == 0)
        body = "<p>" + XmlEscape(noneLine->GetLabel()) + "</p>";
    else
    {
        const std::array<wxString, kColumns> captions = SZK_LOCAL::Captions();
        body = ListExportHtmlTableHead({captions.begin(), captions.end()});
        std::vector<wxString> row(kColumns);
        for (long r = 0; r < GetRowCount(); ++r)
        {
            for (int column = 0; column < kColumns; ++column)
                row[column] = GetCell(r, column);
            body << ListExportHtmlRow(row);
        }
        body << ListExportHtmlTableEnd();
    }
    html = ListExportHtmlPage(body);
    // The page template has a fixed title and a comment marking the place of the heading; both are
    // replaced here. The labels are escaped because a group's name may hold characters such as "<"
    // or "&".
    html.Replace("<title>_raport</title>", "<title>sio_nauczyciele</title>");
    html.Replace("<!--NAGLOWEK-->", "<h1>" + XmlEscape(title->GetLabel()) + "</h1><p>" +
                                        XmlEscape(groupLine->GetLabel()) + "</p>");
    return html;
}

// Brings the controls in line with the rows. The reader must have set rowCount and the store of
// the cells first, because GetCell refuses rows at or past rowCount.
void SioTeachersPage::ShowRows(const wxString& group)
{
    groupLine->SetLabel(_("Grupa: ") + group);
    // The widest text of each column by its length, measured once.
    std::array<wxString, kColumns> widest = SZK_LOCAL::Captions();
    // Lengths start at 0 although widest starts with the captions, so the first text that is not
    // empty takes a caption's place. That is why the captions are measured again below. Only the
    // text with the most characters is measured in each column, one measurement instead of one per
    // row; the width is thus an estimate, with 24 pixels added.
    std::array<size_t, kColumns> lengths{};
    for (long row = 0; row < rowCount; ++row)
        for (int column = 0; column < kColumns; ++column)
        {
            size_t length = 0;
            const wchar_t* at = nullptr;
            if (lightRows)
                at = lightRows->CellData(int(row), column, length);
            else
                length = cells[size_t(row) * kColumns + size_t(column)].length();
            if (length > lengths[column])
            {
                lengths[column] = length;
                // A text in the light rows is copied only when it is longer than those before it;
                // without a direct pointer it comes through GetCell.
                widest[column] = at ? wxString(at, length) : GetCell(row, column);
            }
        }
    const std::array<wxString, kColumns> captions = SZK_LOCAL::Captions();
    for (int column = 0; column < kColumns; ++column)
        list->SetColumnWidth(
            column,
            std::max(list->GetTextExtent(captions[column]).x, list->GetTextExtent(widest[column]).x) + 24);
    const bool none = rowCount == 0;
    noneLine->Show(none);
    list->Show(!none);
    // The list gets a function instead of texts. It reads the page's current store, so a Fill that
    // replaces the store must come back here to give the list its new row count.
    list->ShowRows(GetRowCount(), [this](long row, int column) { return GetCell(row, column); });
    Layout();
}

// The one access to a cell for display, copying and HTML. A position outside the table gives an
// empty text.
wxString SioTeachersPage::GetCell(long row, int column) const
{
    if (row < 0 || row >= rowCount || column < 0 || column >= kColumns)
        return wxString();
    if (lightRows)
        return lightRows->Text(int(row), column);
    // Cells lie row after row: with six columns, row 2 and column 3 are at 2 * 6 + 3 = 15.
    return cells[size_t(row) * kColumns + size_t(column)];
}

wxString SioTeachersPage::RowText(long row) const
{
    wxString line;
    for (int column = 0; column < kColumns; ++column)
        line << (column ? "\t" : "") << GetCell(row, column);
    return line << "\n";
}

// The whole page as text with tabs between the columns. Without rows the note stands in place of
// the captions and the table.
wxString SioTeachersPage::GetText()
{
    wxString text = title->GetLabel() + "\n" + groupLine->GetLabel() + "\n";
    if (rowCount == 0)
        return text + noneLine->GetLabel() + "\n";
    int column = 0;
    for (const wxString& caption : SZK_LOCAL::Captions())
        text << (column++ ? "\t" : "") << caption;
    text << "\n";
    for (long row = 0; row < GetRowCount(); ++row)
        text << RowText(row);
    return text;
}

wxString SioTeachersPage::GetSelectedText()
{
    wxString text;
    // Starting at -1 includes row 0 in the search, and -1 is also the answer when no selected row
    // is left. The rows come in list order, without captions.
    for (long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        text << RowText(row);
    return text;
}

void SioTeachersPage::SelectAll()
{
    // -1: every row of the virtual list.
    if (GetRowCount() > 0)
        list->SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

bool SioTeachersPage::Save()
{
    return SaveSioPage(this, html, [this](const wxString& path) { return ExportTo(path); });
}

// Unlike the pupils' export it needs no check or choice beforehand: one ExportTeachers call does
// the work and a failure is told here. GetReportData may have to parse DANE first, so the busy
// cursor is set before it.
bool SioTeachersPage::ExportTo(const wxString& path)
{
    wxBusyCursor busy;
    SioFileWriter writer(GetReportData());
    SioExportProgress shown(this);
    writer.SetProgress(shown.Callback());
    if (!writer.ExportTeachers(path))
    {
        // Stopped by the operator: the file is as it was, nothing to tell.
        if (!writer.WasCancelled())
            wxMessageBox(writer.GetError(), _(L"Błąd"), wxOK | wxICON_EXCLAMATION);
        return false;
    }
    wxString message = _("Dane zapisane poprawnie");
    // Teachers without a PESEL do not make the export fail; their number is added to the message
    // of success.
    if (const int left = writer.GetTeachersWithoutPesel(); left > 0)
        message << "\n\n"
                << wxString::Format(_(L"Nauczyciele bez numeru PESEL nie zostali zapisani w pliku: %d"),
                                    left);
    wxMessageBox(message, _("Informacja"), wxOK | wxICON_INFORMATION);
    return true;
}
} // namespace szk
