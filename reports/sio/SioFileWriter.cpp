/*
 * Puts the figures of an XML report into an existing SIO file and copies the bytes it does not
 * change as they are. FileTree reads the file once and keeps the wanted elements with their byte
 * offsets; the Write functions walk them as FileNode and record changes, removals and inserts;
 * Save then reads the file again, writes a temporary beside it and renames that over the file. The
 * offsets belong to the file as first read, so it must not change between the passes. Refusals are
 * thrown and end in Run, and because Save comes last, a refused export leaves the file alone.
 */
#include "reports/sio/SioFileWriter.h"

#include "core/SioProfessions.h"
#include "core/XmlHelpers.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <expat.h>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <stdexcept>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <wx/filename.h>
#include <wx/strconv.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Compared as plain text with the date attribute of the report, so it must be spelled exactly as
// the report writes it.
constexpr const char* kMarchCensus = "31 marzec";

// A failure of the export: the message the operator sees.
struct Refusal : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The message with the recruitment named (1 September, 2 February).
std::string WithRecruitment(const std::string& text, int recruitment)
{
    if (recruitment == 1)
        return text + " \n(nabór wrześniowy)";
    if (recruitment == 2)
        return text + " \n(nabór lutowy)";
    // Callers pass 0 where the message is not to name a recruitment.
    return text;
}

// The export stopped by the operator.
struct Cancelled : Refusal
{
    // As it derives from Refusal, a handler for Refusal would take it too; Run therefore catches
    // Cancelled first to tell a stop from a failure.
    Cancelled() : Refusal("Eksport przerwany - plik nie został zmieniony") {}
};

// Functions such as Column and MissingBranch rely on control not coming back from here, so each
// path through it has to throw.
[[noreturn]] void Refuse(const std::string& text, int recruitment = 0)
{
    throw Refusal(WithRecruitment(text, recruitment));
}

// The first element of the name below the node, in document order.
pugi::xml_node Below(pugi::xml_node node, const char* name)
{
    // The search goes depth first through the descendants and does not test the node itself. No
    // match gives an empty node, which is false in a condition.
    return node.find_node([name](pugi::xml_node n)
                          { return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0; });
}

std::string AttributeOr(pugi::xml_node node, const char* name, const char* absent)
{
    // An attribute that is there but empty gives an empty text; the substitute is for a missing
    // attribute alone.
    const pugi::xml_attribute a = node.attribute(name);
    return a ? a.value() : absent;
}

// A table of the report (PAR, DESC, TABLE).
struct ReportTable
{
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;

    explicit ReportTable(pugi::xml_node table) : name(table.name())
    {
        // Names come from DESC and values from TABLE, and the two are matched by position. A
        // missing DESC or TABLE gives an empty list here and no failure; Column or the row count
        // in FillRows then refuses.
        for (pugi::xml_node td : table.child("DESC").children("td"))
            columns.push_back(td.child_value());
        for (pugi::xml_node tr : table.child("TABLE").children("tr"))
        {
            std::vector<std::string>& row = rows.emplace_back();
            for (pugi::xml_node td : tr.children("td"))
                row.push_back(td.child_value());
        }
    }

    // Gives the position of the column in each row. With the columns KLASA, POWTARZAJACY,
    // POWTARZAJACY_KOBIETY, the name POWTARZAJACY gives 1.
    std::size_t Column(const std::string& column, int recruitment) const
    {
        const auto it = std::find(columns.begin(), columns.end(), column);
        if (it == columns.end())
            Refuse("Błąd danych raportu SIO - brak kolumny " + column + " w tabeli " + name, recruitment);
        return std::size_t(it - columns.begin());
    }

    static std::string Cell(const std::vector<std::string>& row, std::size_t column)
    {
        // A row shorter than the list of columns gives an empty text for the cells it lacks.
        return column < row.size() ? row[column] : std::string();
    }
};

// Pairs an attribute of the file with the report column that fills it. The order of the pairs in a
// map is the order in which the attributes are written.
struct Cell
{
    const char* attribute;
    const char* column;
};

// The pupil tables: report table, file branch, table and first row element
// (none: the table element is the row), key column, cells, and the file
// elements whose absence is reported with the recruitment named.
struct TableMap
{
    const char* report;
    const char* branch;
    const char* table;
    const char* row;
    const char* key;
    // An initializer_list does not own its elements. These arrays live as long as the maps because
    // each map is aggregate-initialised where it is defined; a constructor in TableMap would leave
    // the lists pointing at arrays already gone.
    std::initializer_list<Cell> cells;
    std::initializer_list<const char*> namedBranches;
};

// WriteTable and WriteProfessionTable recognise special cases by the address of the map, as in a
// comparison with kU2. The maps must therefore be passed by reference: a copy would lose its
// exceptions.
const TableMap kU1 = {"U1",    "uczniowieWgKlas",
                      "u1",    "wierszU1",
                      "KLASA", {{"kol1", "POWTARZAJACY"}, {"kol2", "POWTARZAJACY_KOBIETY"}},
                      {}};
const TableMap kU2 = {"U2",
                      "uczniowieWgKlas",
                      "u2",
                      "wierszU2",
                      "KLASA",
                      {{"kol1", "PROMOWANYCH"},
                       {"kol2", "PROMOWANYCH_KOBIETY"},
                       {"kol3", "POZOSTAWIONYCH"},
                       {"kol4", "POZOSTAWIONYCH_KOBIETY"}},
                      {}};
// Like kU3_2, written by WriteProfessionTable, since the file can hold one such table for each
// profession; the other maps go through WriteTable.
const TableMap kU3_1 = {"U3_1",
                        "uczniowieWgKlas",
                        "u3_1",
                        "wierszU3_1",
                        "KLASA",
                        {{"kol1", "LICZBA_ODDZIALOW"}, {"kol2", "LICZBA_UCZNIOW"}, {"kol3", "LICZBA_KOBIET"}},
                        {"przekroj", "uczniowieWgKlas", "u3_1", "wierszU3_1"}};
const TableMap kU3_2 = {"U3_2",
                        "uczniowieWgKlas",
                        "u3_2",
                        "wierszU3_2",
                        "KLASA",
                        {{"kol1", "LICZBA_ODDZIALOW"}, {"kol2", "LICZBA_UCZNIOW"}, {"kol3", "LICZBA_KOBIET"}},
                        {"przekroj", "uczniowieWgKlas", "u3_2", "wierszU3_2"}};
const TableMap kU4a = {"U4a",
                       "uczniowieWgWiekuPlci",
                       "u4a",
                       "wiersz1U4A",
                       "ROK_URODZENIA",
                       {{"kol1", "LICZBA_UCZNIOW"},
                        {"kol2", "LICZBA_KOBIET"},
                        {"kol3", "KLASA1"},
                        {"kol4", "KLASA1_KOBIETY"},
                        {"kol5", "KLASA1_SWIAD"},
                        {"kol6", "KLASA1_SWIAD_KOBIETY"},
                        {"kol7", "WIES"},
                        {"kol8", "WIES_KOBIETY"},
                        {"kol9", "MM"},
                        {"kol10", "MM_KOBIETY"},
                        {"kol11", "DM"},
                        {"kol12", "DM_KOBIETY"}},
                       {"u4a", "wiersz1U4A"}};
const TableMap kA1 = {"A1",
                      "absolwenciZPoprzedniegoRoku",
                      "a1",
                      "wiersz1A1",
                      "ROK_URODZENIA",
                      {{"kol1", "LICZBA_UCZNIOW"}, {"kol2", "LICZBA_KOBIET"}},
                      {"absolwenciZPoprzedniegoRoku", "a1", "wiersz1A1"}};
// Without a row element the attributes go on the table element itself, and the report must then
// have exactly one row for it. Without a key column no row is passed over.
const TableMap kA2 = {"A2",
                      "absolwenciZPoprzedniegoRoku",
                      "a2",
                      nullptr,
                      nullptr,
                      {{"kol1", "WIES"},
                       {"kol1a", "WIES_KOBIETY"},
                       {"kol2", "MM"},
                       {"kol2a", "MM_KOBIETY"},
                       {"kol3", "DM"},
                       {"kol3a", "DM_KOBIETY"}},
                      {}};
const TableMap kA5 = {"A5",    "absolwenciZPoprzedniegoRoku",
                      "a5",    nullptr,
                      nullptr, {{"kol1", "LICZBA_ABSOLWENTOW"}, {"kol2", "LICZBA_KOBIET"}},
                      {}};

// The elements of the SIO file the export looks at, read in one pass with
// their places in the file's bytes; nothing else of the file is held. The
// export's changes are kept beside them and written in a second pass that
// copies every other byte of the file as it is.
constexpr std::size_t kChunk = 1 << 16;
// Limits the blanks remembered as an indent, so that a long run of them does not fill memory. The
// test comes before each append, so the text can exceed the limit by one piece. Where the blanks
// begin in the file is known whatever their length.
constexpr std::size_t kSpaceKept = 256;

// Looked for anywhere; the children of the second set are all kept too.
const std::unordered_set<std::string> kWanted = {"przekroje",
                                                 "przekroj",
                                                 "uczniowieWgKlas",
                                                 "uczniowieWgWiekuPlci",
                                                 "absolwenciZPoprzedniegoRoku",
                                                 "u1",
                                                 "u2",
                                                 "u3_1",
                                                 "u3_2",
                                                 "u4a",
                                                 "a1",
                                                 "a2",
                                                 "a5",
                                                 "zawody",
                                                 "kadraPedagogiczna"};
// The rows, such as wierszU1 below u1, are kept through this set though their names are not in
// kWanted. a2 and a5 are missing here because they are rows themselves and nothing below them is
// used.
const std::unordered_set<std::string> kWithChildren = {"przekroje",
                                                       "zawody",
                                                       "kadraPedagogiczna",
                                                       "uczniowieWgKlas",
                                                       "uczniowieWgWiekuPlci",
                                                       "absolwenciZPoprzedniegoRoku",
                                                       "u1",
                                                       "u2",
                                                       "u3_1",
                                                       "u3_2",
                                                       "u4a",
                                                       "a1"};

// Elements stand in a vector in the order of their start tags and refer to one another by index,
// with -1 for none; pointers would break when the vector grows during reading. The offsets count
// bytes of the file, not characters.
struct Element
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::uint64_t start = 0;       // of the start tag
    std::uint64_t tagLength = 0;   // of the start tag
    std::uint64_t end = 0;         // after the end tag
    std::uint64_t spaceBefore = 0; // where the blanks before the start tag begin
    std::string indent;            // those blanks (when short)
    bool empty = false;            // written as <name/>
    int parent = -1, firstChild = -1, lastChild = -1, next = -1;
};

// A change of a start tag: attributes set where they are (or added), or
// taken out wherever they are and added after the others.
struct TagChange
{
    std::uint64_t length = 0; // of the tag in the file
    // An attribute set here keeps its place and its quotes in the tag. WriteTeachers uses this
    // list for the grade, FillRows the other one for the figures.
    std::vector<std::pair<std::string, std::string>> set;
    std::vector<std::pair<std::string, std::string>> moved;
    std::string content; // put inside an element written as <name/>
};

class FileTree;

// An element of the tree (or none), as the export walks it.
class FileNode
{
public:
    FileNode() = default;
    FileNode(const FileTree* tree, int index) : tree(tree), index(index) {}
    // To be tested before the other methods are called: they look up the element without checking,
    // and an empty node has no tree to look in.
    explicit operator bool() const { return tree && index >= 0; }
    int Index() const { return index; }
    const char* name() const;
    std::string Attribute(const char* name, const char* absent) const;
    FileNode FirstChild() const;
    FileNode NextSibling() const;
    // The first element of the name below it, in the file's order.
    FileNode Below(const char* name) const;

private:
    // A node is a pointer to the tree and an index, cheap to copy but usable only while the tree
    // lives and stays where it is.
    const FileTree* tree = nullptr;
    int index = -1;
};

class FileTree
{
public:
    // progress: told the share done, the first half while the file is read,
    // the second while it is written (may be empty).
    FileTree(const wxString& path, const SioFileWriter::Progress& progress);

    FileNode Root() const { return FileNode(this, elements.empty() ? -1 : 0); }
    // The reference stays valid after the constructor, because elements are added only during
    // reading.
    const Element& At(int index) const { return elements[std::size_t(index)]; }
    int Size() const { return int(elements.size()); }
    // The element's start tag written with the change (the later wins).
    TagChange& Change(FileNode node);
    // The element and the blanks before it left out.
    void Remove(FileNode node);
    // Text put in at the place (before the byte there).
    void Insert(std::uint64_t at, const std::string& text) { inserts[at] += text; }
    // A value written into the file's text: escaped, and where the file is
    // not UTF-8, every other character as its number.
    std::string Escape(const std::string& utf8) const;
    // The file written anew with the changes, in one step.
    void Save() const;

private:
    friend struct FileTreeReader;
    // Throws Cancelled when the callback says stop.
    void Tell(std::uint64_t done, bool writing) const;

    wxString path;
    // Held by reference, so the callback object has to outlive the tree; the export methods pass
    // the writer's own member.
    const SioFileWriter::Progress& progress;
    std::uint64_t size = 0;
    bool utf8 = true;
    std::vector<Element> elements;
    // This map and the two below are keyed by byte offset, and std::map keeps them sorted. Save
    // depends on that, as it goes through the file once from front to back.
    std::map<std::uint64_t, TagChange> changes;
    std::map<std::uint64_t, std::uint64_t> removals; // start, end
    std::map<std::uint64_t, std::string> inserts;
};

const char* FileNode::name() const
{
    return tree->At(index).name.c_str();
}

std::string FileNode::Attribute(const char* name, const char* absent) const
{
    // The parser has already resolved references and converted the text to UTF-8, so values can be
    // compared directly with those of the report.
    for (const auto& [key, value] : tree->At(index).attributes)
        if (key == name)
            return value;
    return absent;
}

FileNode FileNode::FirstChild() const
{
    return FileNode(tree, tree->At(index).firstChild);
}

FileNode FileNode::NextSibling() const
{
    return FileNode(tree, tree->At(index).next);
}

FileNode FileNode::Below(const char* name) const
{
    // Elements are in file order, so everything below this one follows it directly and starts
    // before its end. With an end at 500, an element starting at 480 is still searched and one
    // starting at 500 ends the search; no links between elements are needed.
    const std::uint64_t end = tree->At(index).end;
    for (int i = index + 1; i < tree->Size() && tree->At(i).start < end; ++i)
        if (tree->At(i).name == name)
            return FileNode(tree, i);
    return {};
}

TagChange& FileTree::Change(FileNode node)
{
    const Element& e = At(node.Index());
    // An element an entity of the file's document type writes has no tag of its own.
    if (e.tagLength == 0)
        Refuse("Nie można zmienić pliku SIO: element <" + e.name + "> pochodzi z encji");
    // A second call for the same element returns the same record. Callers therefore clear or
    // assign the list they fill, or the attributes would be written twice.
    TagChange& change = changes[e.start];
    change.length = e.tagLength;
    return change;
}

void FileTree::Remove(FileNode node)
{
    // Keyed by the place where the blanks before the tag begin, so that no empty line stays behind
    // where the element was.
    const Element& e = At(node.Index());
    removals[e.spaceBefore] = e.end;
}

std::string FileTree::Escape(const std::string& text) const
{
    std::string out;
    // Split into characters rather than bytes, because a numbered reference needs the whole code.
    // The letter ł is written as a reference to 322 in a windows-1250 file and as its two bytes in
    // a UTF-8 one.
    const wxString wide = wxString::FromUTF8(text);
    for (wxUniChar c : wide)
    {
        const wxUint32 code = c.GetValue();
        if (code == '&')
            out += "&amp;";
        else if (code == '<')
            out += "&lt;";
        else if (code == '>')
            out += "&gt;";
        else if (code == '"')
            out += "&quot;";
        else if (code < 0x80)
            out += char(code);
        else if (utf8)
            out += wxString(c).utf8_string();
        else
            out += "&#" + std::to_string(code) + ";";
    }
    return out;
}

// The first pass: the file's encoding honoured as it declares it; the
// wanted elements and their places kept.
struct FileTreeReader
{
    FileTree& tree;
    // Borrowed from the FileTree constructor, which sets it before parsing starts; Index and Count
    // need it to ask about the event being handled.
    XML_Parser parser = nullptr;
    std::vector<int> open; // kept index of each open element, -1 when not kept
    // This offset and the two fields below describe the text since the last markup: where it
    // began, whether it has been all blanks so far, and those blanks. OnStart uses them to learn
    // what stands before a tag.
    std::uint64_t afterMarkup = 0;
    bool onlySpace = true;
    std::string space;
    std::string encoding;

    explicit FileTreeReader(FileTree& tree) : tree(tree) {}

    void Markup(std::uint64_t end)
    {
        afterMarkup = end;
        onlySpace = true;
        space.clear();
    }
    std::uint64_t Index() const { return std::uint64_t(XML_GetCurrentByteIndex(parser)); }
    // The parser gives 0 for the end of an element written as a single tag and for an event inside
    // an entity; OnEnd and Change depend on this.
    std::uint64_t Count() const { return std::uint64_t(XML_GetCurrentByteCount(parser)); }

    static void OnStart(void* data, const XML_Char* name, const XML_Char** attributes)
    {
        auto& r = *static_cast<FileTreeReader*>(data);
        int parent = -1;
        // Finds the nearest kept ancestor, so a kept element deep below skipped ones is linked to
        // the last kept one above it.
        for (auto it = r.open.rbegin(); it != r.open.rend() && parent < 0; ++it)
            parent = *it;
        // Asks only about the directly enclosing element: a child of a skipped element is not
        // taken because of a kept one further up.
        const bool parentTakesAll =
            !r.open.empty() && r.open.back() >= 0 && kWithChildren.contains(r.tree.At(r.open.back()).name);
        // The document element is kept whatever its name, so that Root has index 0.
        const bool keep = r.open.empty() || kWanted.contains(name) || parentTakesAll;
        if (!keep)
        {
            // Skipped elements are put on the stack too, because OnEnd takes one entry off for
            // each end tag.
            r.open.push_back(-1);
            r.Markup(r.Index() + r.Count());
            return;
        }
        Element e;
        e.name = name;
        for (const XML_Char** a = attributes; *a; a += 2)
            e.attributes.emplace_back(a[0], a[1]);
        e.start = r.Index();
        e.tagLength = r.Count();
        // With the last markup ending at byte 120, then a line break and four spaces, the tag
        // starts at 125 and the blanks at 120. If other text stands between, both offsets are 125
        // and removing the element leaves that text alone.
        e.spaceBefore = r.onlySpace ? r.afterMarkup : e.start;
        if (r.onlySpace)
            e.indent = r.space;
        e.parent = parent;
        const int index = int(r.tree.elements.size());
        if (parent >= 0)
        {
            // This reference is good only until the push_back below, which may move the vector.
            // Linking through lastChild spares a walk along the children already there.
            Element& p = r.tree.elements[std::size_t(parent)];
            if (p.lastChild >= 0)
                r.tree.elements[std::size_t(p.lastChild)].next = index;
            else
                p.firstChild = index;
            p.lastChild = index;
        }
        r.tree.elements.push_back(std::move(e));
        r.open.push_back(index);
        r.Markup(r.Index() + r.Count());
    }

    static void OnEnd(void* data, const XML_Char*)
    {
        auto& r = *static_cast<FileTreeReader*>(data);
        const int index = r.open.back();
        r.open.pop_back();
        const std::uint64_t count = r.Count();
        if (index >= 0)
        {
            Element& e = r.tree.elements[std::size_t(index)];
            // The end event of an element written as one tag has no bytes of its own, so the end
            // is worked out from the start tag: start 300 and length 5 give 305.
            e.empty = count == 0;
            e.end = e.empty ? e.start + e.tagLength : r.Index() + count;
        }
        // For a count of 0 the place noted by the start event is already the one behind the tag,
        // so it is kept.
        r.Markup(count == 0 ? r.afterMarkup : r.Index() + count);
    }

    static void OnText(void* data, const XML_Char* text, int length)
    {
        auto& r = *static_cast<FileTreeReader*>(data);
        // The parser may hand over one text in several pieces, so the flag is carried from call to
        // call; once another character is met it stays false until the next markup.
        for (int i = 0; i < length && r.onlySpace; ++i)
            r.onlySpace = text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r';
        // The parser turns line ends into a single line feed, so this text can be shorter than the
        // bytes in the file. That is why removal goes by the offset and not by the length of the
        // indent.
        if (r.onlySpace && r.space.size() < kSpaceKept)
            r.space.append(text, std::size_t(length));
    }

    // A character section is text; comments and instructions are markup.
    static void OnOther(void* data, const XML_Char*, int)
    {
        // After a character section the following tag must not claim the blanks around it as its
        // own.
        auto& r = *static_cast<FileTreeReader*>(data);
        r.onlySpace = false;
    }
    static void OnComment(void* data, const XML_Char*)
    {
        // A comment counts as markup, so the blanks in front of it do not belong to the next
        // element, and removing that element leaves the comment standing.
        auto& r = *static_cast<FileTreeReader*>(data);
        r.Markup(r.Index() + r.Count());
    }
    static void OnInstruction(void* data, const XML_Char*, const XML_Char*) { OnComment(data, nullptr); }
    static void OnSection(void* data) { OnOther(data, nullptr, 0); }

    static void OnDeclaration(void* data, const XML_Char*, const XML_Char* declared, int)
    {
        // The pointer is null when the declaration names no encoding; the text then stays empty
        // and the file counts as UTF-8.
        if (declared)
            static_cast<FileTreeReader*>(data)->encoding = declared;
    }

    // An encoding of one byte a character the parser does not know itself
    // (windows-1250, ISO-8859-2 and the like), mapped through the system's
    // conversions.
    static int OnEncoding(void*, const XML_Char* name, XML_Encoding* info)
    {
        wxCSConv conversion(wxString::FromUTF8(name));
        if (!conversion.IsOk())
            return XML_STATUS_ERROR;
        // Each byte is converted by itself to build the parser's table. In windows-1250 the byte
        // 0xB3 gives 0x142; a byte with no character gets -1, which the parser reports as an error
        // when it meets it.
        for (int byte = 0; byte < 256; ++byte)
        {
            const char in[1] = {char(byte)};
            wchar_t out[2] = {0, 0};
            const std::size_t n = conversion.ToWChar(out, 2, in, 1);
            info->map[byte] = n == wxCONV_FAILED || n == 0 ? -1 : int(out[0]);
        }
        // The loop would mark byte 0 as invalid where its conversion gives no length, so its entry
        // is set by hand. No convert function is needed, since no entry stands for a sequence of
        // several bytes.
        info->map[0] = 0;
        info->data = nullptr;
        info->convert = nullptr;
        info->release = nullptr;
        return XML_STATUS_OK;
    }
};

void FileTree::Tell(std::uint64_t done, bool writing) const
{
    if (!progress)
        return;
    // With a size of 200000, 50000 bytes give a share of 0.25, told as 0.125 while reading and
    // 0.625 while writing. The limit of 1 covers a count beyond the size.
    const double share = size == 0 ? 1.0 : std::min(1.0, double(done) / double(size));
    if (!progress((writing ? 0.5 : 0.0) + share / 2))
        throw Cancelled();
}

FileTree::FileTree(const wxString& filePath, const SioFileWriter::Progress& callback)
    : path(filePath), progress(callback)
{
    const std::string name = path.utf8_string();
    const auto unreadable = [&name](const std::string& why)
    { Refuse("Nie można odczytać pliku SIO " + name + ": " + why); };
    std::ifstream in(name, std::ios::binary);
    if (!in)
        unreadable("nie można otworzyć pliku");
    FileTreeReader reader(*this);
    // Owned by a smart pointer because a refusal or a stop by the operator leaves this constructor
    // by an exception, and the parser has to be freed then too.
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, void (*)(XML_Parser)> parser(XML_ParserCreate(nullptr),
                                                                                    &XML_ParserFree);
    reader.parser = parser.get();
    XML_SetUserData(parser.get(), &reader);
    XML_SetElementHandler(parser.get(), &FileTreeReader::OnStart, &FileTreeReader::OnEnd);
    XML_SetCharacterDataHandler(parser.get(), &FileTreeReader::OnText);
    XML_SetCommentHandler(parser.get(), &FileTreeReader::OnComment);
    XML_SetProcessingInstructionHandler(parser.get(), &FileTreeReader::OnInstruction);
    XML_SetStartCdataSectionHandler(parser.get(), &FileTreeReader::OnSection);
    XML_SetXmlDeclHandler(parser.get(), &FileTreeReader::OnDeclaration);
    XML_SetUnknownEncodingHandler(parser.get(), &FileTreeReader::OnEncoding, nullptr);
    // The document type's external part is never read.
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    std::error_code sizeError;
    // Needed only to work out the share of progress; the loop below finds the end of the file by
    // itself.
    size = std::uint64_t(std::filesystem::file_size(std::filesystem::path(name), sizeError));
    std::vector<char> buffer(kChunk);
    bool first = true;
    std::uint64_t read = 0;
    for (;;)
    {
        // The first call tells 0, which the progress display takes as the start of a new pass.
        Tell(read, false);
        in.read(buffer.data(), std::streamsize(buffer.size()));
        const std::streamsize got = in.gcount();
        read += std::uint64_t(got);
        if (first)
        {
            // Two bytes a character: its bytes could not be changed in place.
            const auto b = [&buffer, got](int i)
            { return i < got ? static_cast<unsigned char>(buffer[i]) : 0; };
            if ((b(0) == 0xFE && b(1) == 0xFF) || (b(0) == 0xFF && b(1) == 0xFE) ||
                (b(0) == 0 && b(1) == '<') || (b(0) == '<' && b(1) == 0))
                unreadable("nieobsługiwane kodowanie UTF-16");
            first = false;
        }
        // A short read marks the end. A file of exactly 131072 bytes gives two full pieces and a
        // third of 0 bytes, and that empty one is handed over as the last, so that the parser can
        // report elements left open.
        const bool last = got < std::streamsize(buffer.size());
        if (XML_Parse(parser.get(), buffer.data(), int(got), last) != XML_STATUS_OK)
            unreadable(std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) + " (wiersz " +
                       std::to_string(XML_GetCurrentLineNumber(parser.get())) + ")");
        if (last)
            break;
    }
    if (elements.empty())
        unreadable("brak elementu głównego");
    const wxString declared = wxString::FromUTF8(reader.encoding).Upper();
    // Decides how Escape writes characters beyond ASCII. Any other encoding name leads to numbered
    // references, which are valid XML whatever the encoding can hold.
    utf8 = declared.empty() || declared == "UTF-8" || declared == "UTF8";
}

// A start tag's text with the change: the attributes scanned in the file's
// own bytes (their names and quotes are the same in every encoding read).
std::string ChangedTag(const std::string& tag, const TagChange& change, const FileTree& tree)
{
    struct Span
    {
        std::size_t from, to; // the blanks before the name, after the closing quote
        std::size_t valueFrom, valueTo;
        char quote;
        std::string name;
    };
    std::vector<Span> spans;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    // Starts behind the opening bracket and passes over the element's name. The parser has
    // accepted the tag already, so the scan can expect well-formed attributes; the length checks
    // keep it within the text regardless.
    std::size_t i = 1;
    while (i < tag.size() && !blank(tag[i]) && tag[i] != '/' && tag[i] != '>')
        ++i;
    // The end of the last attribute, or of the name when there is none. New attributes go in here,
    // before any blanks and the closing characters.
    std::size_t afterLast = i;
    for (;;)
    {
        const std::size_t from = i;
        while (i < tag.size() && blank(tag[i]))
            ++i;
        if (i >= tag.size() || tag[i] == '/' || tag[i] == '>')
            break;
        const std::size_t nameFrom = i;
        while (i < tag.size() && !blank(tag[i]) && tag[i] != '=')
            ++i;
        Span span{from, 0, 0, 0, '"', tag.substr(nameFrom, i - nameFrom)};
        while (i < tag.size() && (blank(tag[i]) || tag[i] == '='))
            ++i;
        if (i >= tag.size())
            break;
        span.quote = tag[i++];
        span.valueFrom = i;
        while (i < tag.size() && tag[i] != span.quote)
            ++i;
        span.valueTo = i;
        span.to = afterLast = std::min(i + 1, tag.size());
        i = span.to;
        spans.push_back(span);
    }
    const auto named = [](const auto& list, const std::string& name)
    {
        return std::find_if(list.begin(), list.end(), [&name](const auto& p) { return p.first == name; }) !=
               list.end();
    };
    std::string out;
    // Everything in the tag before this position has been written or deliberately dropped. A row
    // with nr 1, kol1 0, lp 2 and a moved kol1 of 5 comes out as nr 1, lp 2, kol1 5.
    std::size_t copied = 0;
    std::vector<std::pair<std::string, std::string>> added;
    std::vector<std::string> placed;
    for (const Span& span : spans)
    {
        if (named(change.moved, span.name))
        {
            // The span includes the blanks in front of the name, so taking the attribute out
            // leaves no double gap.
            out += tag.substr(copied, span.from - copied);
            copied = span.to;
            continue;
        }
        const auto set = std::find_if(change.set.begin(), change.set.end(),
                                      [&span](const auto& p) { return p.first == span.name; });
        if (set != change.set.end() && std::find(placed.begin(), placed.end(), span.name) == placed.end())
        {
            // Only the value between the quotes is exchanged; the blanks, the name and the quotes
            // are copied from the file.
            out += tag.substr(copied, span.valueFrom - copied) + tree.Escape(set->second);
            copied = span.valueTo;
            placed.push_back(span.name);
        }
    }
    out += tag.substr(copied, afterLast - copied);
    // Attributes the tag did not have yet are added behind those it had, and the moved ones follow
    // in the order of their list.
    for (const auto& [name, value] : change.set)
        if (std::find(placed.begin(), placed.end(), name) == placed.end())
            out += " " + name + "=\"" + tree.Escape(value) + "\"";
    for (const auto& [name, value] : change.moved)
        out += " " + name + "=\"" + tree.Escape(value) + "\"";
    std::string closing = tag.substr(afterLast);
    if (!change.content.empty())
    {
        // <name/> opened for its new content.
        const std::size_t slash = closing.rfind('/');
        // The name is cut from the tag itself, up to the first blank or closing character, and
        // repeated in the end tag. Content is set only for an element written as one tag, so there
        // is a slash to cut at.
        std::string element = tag.substr(1, tag.find_first_of(" \t\r\n/>", 1) - 1);
        closing = closing.substr(0, slash) + ">" + change.content + "</" + element + ">";
    }
    return out + closing;
}

// Removes, on failure, the temporary file it names.
struct TemporaryFile
{
    // An empty path switches the removal off; Save empties it when no file was created and after
    // the rename.
    std::string path;
    ~TemporaryFile()
    {
        if (!path.empty())
            ::unlink(path.c_str());
    }
};

// A temporary file of the export in the folder: the pattern of its name.
std::string TemporaryPrefix(const wxFileName& name)
{
    // Save and RemoveStaleTemporaries both build on this, so that the second finds just what the
    // first may have left behind.
    return "." + name.GetFullName().utf8_string() + ".szk-sio-";
}
constexpr const char* kTemporarySuffix = ".tmp";

void FileTree::Save() const
{
    const wxFileName name(path);
    const std::string target = path.utf8_string();
    // The temporary is made in the folder of the target because a rename replaces a file in one
    // step only within the same file system.
    const std::string folder = name.GetPath().empty() ? std::string(".") : name.GetPath().utf8_string();
    TemporaryFile temporary{folder + "/" + TemporaryPrefix(name) + "XXXXXX" + kTemporarySuffix};
    // mkstemps puts the chosen letters into the path in place and needs the length of the suffix
    // that follows them.
    const int fd = ::mkstemps(temporary.path.data(), int(std::strlen(kTemporarySuffix)));
    if (fd < 0)
    {
        temporary.path.clear();
        Refuse("Nie można utworzyć pliku w folderze " + folder + ": " + std::strerror(errno));
    }
    // The error number is passed in as a value, since close may change errno. The exception then
    // lets the TemporaryFile object remove what was written.
    const auto failed = [&](int error)
    {
        ::close(fd);
        Refuse("Nie można zapisać pliku " + target + ": " + std::strerror(error));
    };
    std::ifstream in(target, std::ios::binary);
    if (!in)
        failed(errno);
    std::string out;
    const auto flush = [&](bool all)
    {
        // Output is gathered until it reaches 65536 bytes, which saves many small writes; true
        // forces out the rest.
        if (!all && out.size() < kChunk)
            return;
        std::size_t done = 0;
        // A write may take only part of the data, so it is repeated from where it stopped, and
        // again when a signal interrupted it.
        while (done < out.size())
        {
            const ssize_t n = ::write(fd, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                failed(n < 0 ? errno : ENOSPC);
            done += std::size_t(n);
        }
        out.clear();
    };
    // The places where something happens, in order; the bytes between copied.
    auto change = changes.begin();
    // The three iterators only move forward, which works because the maps are sorted by offset and
    // the file is read in the same order.
    auto removal = removals.begin();
    auto insert = inserts.begin();
    std::uint64_t skipTo = 0; // bytes before it are left out
    // A start tag may run over the edge of two pieces read, so its limits and its text so far are
    // kept outside the loop.
    std::uint64_t tagStart = 0, tagEnd = 0;
    std::string tag;
    const TagChange* tagChange = nullptr;
    // Stopped by the operator: the temporary closed (and removed) first.
    const auto report = [&](std::uint64_t done)
    {
        try
        {
            Tell(done, true);
        }
        catch (const Cancelled&)
        {
            ::close(fd);
            throw;
        }
    };
    std::vector<char> buffer(kChunk);
    std::uint64_t at = 0;
    for (;;)
    {
        report(at);
        in.read(buffer.data(), std::streamsize(buffer.size()));
        const std::uint64_t got = std::uint64_t(in.gcount());
        if (got == 0)
            break;
        std::uint64_t i = 0;
        while (i < got)
        {
            const std::uint64_t here = at + i;
            // Tested before the removal so that a text meant for the place where a removal begins
            // is still written. With an insert at 500 and a removal from 500 to 620, the text goes
            // out first and the 120 bytes are skipped after it.
            if (insert != inserts.end() && insert->first == here && here >= skipTo)
            {
                out += insert->second;
                ++insert;
                continue;
            }
            if (removal != removals.end() && removal->first == here)
            {
                // The larger end is kept, so a removal inside another one does not cut the outer
                // one short.
                skipTo = std::max(skipTo, removal->second);
                ++removal;
                continue;
            }
            if (!tagChange && change != changes.end() && change->first == here)
            {
                tagChange = &change->second;
                tagStart = here;
                tagEnd = here + change->second.length;
                tag.clear();
                ++change;
            }
            // Up to the next place, in one piece.
            std::uint64_t until = at + got;
            // Places at the current byte have been dealt with above, so only later ones limit the
            // piece. From byte 100, with a change at 250 and a removal at 400, the piece ends at
            // 250 and the loop looks again there.
            for (std::uint64_t next : {insert != inserts.end() ? insert->first : until,
                                       removal != removals.end() ? removal->first : until,
                                       change != changes.end() ? change->first : until,
                                       tagChange ? tagEnd : until, skipTo > here ? skipTo : until})
                if (next > here)
                    until = std::min(until, next);
            const std::size_t from = std::size_t(i), length = std::size_t(until - here);
            if (here < skipTo)
            {
                // A change to a tag inside a removed element is dropped as its last byte goes by,
                // so that the next change can begin.
                if (tagChange && until == tagEnd)
                    tagChange = nullptr;
            }
            else if (tagChange)
            {
                // The tag is gathered here and not copied; it is written in its changed form once
                // its last byte has been read.
                tag.append(buffer.data() + from, length);
                if (until == tagEnd)
                {
                    if (tagStart >= skipTo)
                        out += ChangedTag(tag, *tagChange, *this);
                    tagChange = nullptr;
                }
            }
            else
                out.append(buffer.data() + from, length);
            i += length;
            flush(false);
        }
        at += got;
    }
    // An insert at the very end of the file has no byte to stand before, so the loop above does
    // not reach it.
    for (; insert != inserts.end(); ++insert)
        out += insert->second;
    // The loop ends on any read of 0 bytes, so a read error must be told from the end of the file
    // before a shortened copy can replace it.
    if (in.bad())
        failed(EIO);
    flush(true);
    // The last moment to stop: the file is replaced from here on.
    report(size);
    struct stat st;
    // mkstemps creates a file only its owner may use; the permission bits of the old file are
    // carried over so that others keep their access.
    if (::stat(target.c_str(), &st) == 0 && ::fchmod(fd, st.st_mode & 07777) != 0)
        failed(errno);
    // The data is forced to the disk before the rename, or a crash could leave the new name on a
    // file whose contents were not written.
    if (::fsync(fd) != 0)
        failed(errno);
    // The helper failed is not used here, since close has already been called on the descriptor.
    if (::close(fd) != 0 || ::rename(temporary.path.c_str(), target.c_str()) != 0)
        Refuse("Nie można zapisać pliku " + target + ": " + std::strerror(errno));
    // The temporary now bears the name of the target; emptying the path keeps the destructor from
    // removing anything.
    temporary.path.clear();
}

// Temporaries an export killed while it wrote left beside the file.
void RemoveStaleTemporaries(const wxString& path)
{
    const wxFileName name(path);
    const std::string prefix = TemporaryPrefix(name);
    std::error_code error;
    const std::filesystem::path folder(name.GetPath().empty() ? std::string(".")
                                                              : name.GetPath().utf8_string());
    // With an error code passed in, a folder that cannot be opened gives an empty range instead of
    // an exception, and the export goes on to its own message.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        const std::string file = entry.path().filename().string();
        // The length must fit as well as the beginning and the end. For sio.xml the prefix has 17
        // characters, and 6 chosen letters and 4 of suffix make 27, so a longer name that merely
        // starts alike is left in place.
        if (file.size() == prefix.size() + 6 + std::strlen(kTemporarySuffix) && file.rfind(prefix, 0) == 0 &&
            file.ends_with(kTemporarySuffix))
            std::filesystem::remove(entry.path(), error);
    }
}

FileNode FindSection(FileNode root, int recruitment)
{
    const std::string number = std::to_string(recruitment);
    const FileNode sections = root.Below("przekroje");
    if (!sections)
        return {};
    // A section without the attribute nabor counts as 0, so it is not found for recruitment 1 or
    // 2. The first match wins.
    for (FileNode s = sections.FirstChild(); s; s = s.NextSibling())
        if (s.Attribute("nabor", "0") == number)
            return s;
    return {};
}

[[noreturn]] void MissingBranch(const TableMap& map, const char* name, int recruitment)
{
    const bool named = std::any_of(map.namedBranches.begin(), map.namedBranches.end(),
                                   [name](const char* n) { return std::strcmp(n, name) == 0; });
    Refuse(std::string("Błąd pliku eksportu - brak gałęzi <") + name + ">", named ? recruitment : 0);
}

// Writes the report rows into the file rows from the first one on; both
// must be as many.
void FillRows(FileTree& tree, const TableMap& map, const ReportTable& table, FileNode firstRow,
              int recruitment)
{
    // Each kept sibling from the first row on counts as a row, whatever its name, and rows are
    // paired with the report by position alone. This is why differing counts are refused below
    // before any change is recorded.
    std::vector<FileNode> fileRows;
    if (map.row)
        for (FileNode r = firstRow; r; r = r.NextSibling())
            fileRows.push_back(r);
    else
        fileRows.push_back(firstRow);
    if (fileRows.size() != table.rows.size())
        Refuse("Błąd danych raportu SIO - tabela " + table.name + " ma wierszy: " +
                   std::to_string(table.rows.size()) + ", a plik: " + std::to_string(fileRows.size()),
               recruitment);
    // Columns are looked up once, ahead of the loop, so a missing one refuses the table before its
    // first row is changed.
    std::vector<std::size_t> columns;
    for (const Cell& c : map.cells)
        columns.push_back(table.Column(c.column, recruitment));
    const std::size_t key = map.key ? table.Column(map.key, recruitment) : 0;
    for (std::size_t i = 0; i < fileRows.size(); ++i)
    {
        const std::vector<std::string>& row = table.rows[i];
        if (map.key)
        {
            const std::string k = ReportTable::Cell(row, key);
            // A row whose key starts this way still takes its place in the count and the pairing,
            // but the file's row at that position stays as it is.
            if (k.rfind("Nie", 0) == 0 || k.rfind("RAZ", 0) == 0)
                continue;
        }
        TagChange& change = tree.Change(fileRows[i]);
        // Change may return a record filled earlier, and without this the attributes would be
        // added to it a second time.
        change.moved.clear();
        std::size_t n = 0;
        // For kU1, a report row of 1, 5, 3 under KLASA, POWTARZAJACY, POWTARZAJACY_KOBIETY writes
        // kol1 as 5 and kol2 as 3.
        for (const Cell& c : map.cells)
            change.moved.emplace_back(c.attribute, ReportTable::Cell(row, columns[n++]));
    }
}

// One table of the map (not a profession table). A report may leave out
// U2, a file a5: nothing is written for them then.
void WriteTable(FileTree& tree, const TableMap& map, pugi::xml_node section, int recruitment)
{
    const pugi::xml_node reportTable = Below(section, map.report);
    if (!reportTable)
    {
        if (&map == &kU2)
            return;
        Refuse(std::string("Błąd danych raportu SIO - brak tabeli ") + map.report,
               &map == &kU1 || &map == &kU4a || &map == &kA1 || &map == &kA2 || &map == &kA5 ? recruitment
                                                                                             : 0);
    }
    const FileNode fileSection = FindSection(tree.Root(), recruitment);
    if (!fileSection)
        MissingBranch(map, "przekroj", recruitment);
    const FileNode branch = fileSection.Below(map.branch);
    if (!branch)
        MissingBranch(map, map.branch, recruitment);
    const FileNode table = branch.Below(map.table);
    if (!table)
    {
        if (&map == &kA5)
            return;
        MissingBranch(map, map.table, recruitment);
    }
    // Stays the table element itself for a map without rows, which FillRows then treats as the
    // single row.
    FileNode first = table;
    if (map.row)
    {
        first = table.Below(map.row);
        if (!first)
            MissingBranch(map, map.row, recruitment);
    }
    FillRows(tree, map, ReportTable(reportTable), first, recruitment);
}

std::string ProfessionLine(const std::string& id)
{
    long number = 0;
    wxString(wxString::FromUTF8(id)).ToLong(&number);
    return " (" + id + ") " + SioProfessionName(number).utf8_string();
}

// A report not made per profession has one table of the school's figures
// (no ID_ZAWOD): it goes to the file's table of the chosen profession.
void WriteProfessionTable(FileTree& tree, const TableMap& map, pugi::xml_node section, const std::string& id,
                          bool perProfession, int recruitment)
{
    // Empty when the report is not split by profession; it then matches the report table that has
    // no ID_ZAWOD.
    const std::string reportId = perProfession ? id : std::string();
    pugi::xml_node reportTable;
    const pugi::xml_node firstReport = Below(section, map.report);
    // The report may lack U3_2 altogether. If it has such tables but none for this profession, the
    // export is refused further down.
    if (!firstReport && &map == &kU3_2)
        return;
    for (pugi::xml_node t = firstReport; t && !reportTable; t = t.next_sibling())
        if (std::strcmp(t.name(), map.report) == 0 && AttributeOr(t, "ID_ZAWOD", "") == reportId)
            reportTable = t;
    if (!reportTable)
    {
        if (reportId.empty())
            Refuse(std::string("Błąd danych raportu SIO - brak tabeli ") + map.report, recruitment);
        Refuse(std::string("Błąd danych raportu SIO  - brak tabeli <") + map.table + "> dla zawodu:\n" +
                   ProfessionLine(id) + "\nSprawdź przypisanie zawodów SIO do grup",
               recruitment);
    }
    const FileNode fileSection = FindSection(tree.Root(), recruitment);
    if (!fileSection)
        MissingBranch(map, "przekroj", recruitment);
    const FileNode branch = fileSection.Below(map.branch);
    if (!branch)
        MissingBranch(map, map.branch, recruitment);
    FileNode table = branch.Below(map.table);
    if (!table)
        MissingBranch(map, map.table, recruitment);
    // Without a chosen profession the first table of that name in the file is used.
    if (!id.empty())
    {
        FileNode found;
        // The search ends at the first sibling with another name, so the tables of one kind have
        // to stand next to each other in the file.
        for (FileNode t = table; t && std::strcmp(t.name(), map.table) == 0 && !found; t = t.NextSibling())
            if (t.Attribute("idZawodu", "") == id)
                found = t;
        if (!found)
            Refuse(std::string("Błąd pliku eksportu - brak tabeli <") + map.table + "> dla zawodu:\n" +
                       ProfessionLine(id),
                   recruitment);
        table = found;
    }
    const FileNode first = table.Below(map.row);
    if (!first)
        MissingBranch(map, map.row, recruitment);
    FillRows(tree, map, ReportTable(reportTable), first, recruitment);
}

std::vector<std::string> SplitIds(const std::string& ids)
{
    std::vector<std::string> out;
    // One empty id, not an empty list: the caller's loop must run once to write the tables when no
    // profession was chosen.
    if (ids.empty())
        return {""};
    std::size_t from = 0;
    // The text 12,34 gives 12 and 34; a comma at the end adds nothing, as 12, leaves the start
    // position equal to the length.
    while (from < ids.size())
    {
        const std::size_t comma = ids.find(',', from);
        out.push_back(ids.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    return out;
}

void WriteRecruitment(FileTree& tree, pugi::xml_node section, const std::string& ids, bool perProfession,
                      const std::string& reportDate)
{
    int recruitment = 0;
    if (std::strcmp(section.name(), "NABOR_JESIEN") == 0)
        recruitment = 1;
    else if (std::strcmp(section.name(), "NABOR_ZIMA") == 0)
        recruitment = 2;
    else
        Refuse("Błąd danych raportu SIO - nieprawidłowa nazwa naboru");
    // Each id in the list needs its own table in the file. When the report is not split, the same
    // report table is written to each of them.
    for (const std::string& id : SplitIds(ids))
    {
        WriteProfessionTable(tree, kU3_1, section, id, perProfession, recruitment);
        WriteProfessionTable(tree, kU3_2, section, id, perProfession, recruitment);
    }
    for (const TableMap* map : {&kU1, &kU2, &kU4a})
        WriteTable(tree, *map, section, recruitment);
    // The March census has no graduates' tables.
    if (reportDate == kMarchCensus)
        return;
    for (const TableMap* map : {&kA1, &kA2, &kA5})
        WriteTable(tree, *map, section, recruitment);
}

// The report's date, which the file's census kind must equal; the
// structure's branch of the recruitments.
std::string CheckDateAndBranches(FileNode root, pugi::xml_node data)
{
    const pugi::xml_node date = Below(data, "DATA_RAPORTU");
    if (!date)
        Refuse("Błąd danych raportu SIO - brak daty raportu (DATA_RAPORTU)");
    // The same substitute is used on both sides, so a date missing in both the report and the file
    // counts as equal.
    const std::string reportDate = AttributeOr(date, "DATA", "0");
    const std::string fileDate = root.Attribute("rodzajSpisu", "0");
    if (reportDate != fileDate)
        Refuse("Data raportu w pliku jest niezgodna z datą w raporcie\nData raportu: " + reportDate +
               "\nPlik: " + fileDate + "\n");
    if (!root.Below("przekroje"))
        Refuse("Nieprawidłowa struktura pliku SIO - brak gałęzi <przekroje>");
    return reportDate;
}

std::string CheckPupilStructure(FileNode root, pugi::xml_node data)
{
    const std::string reportDate = CheckDateAndBranches(root, data);
    // The second recruitment decides on both sides: a winter section in the report must go with a
    // section numbered 2 in the file.
    const bool reportSplit = bool(Below(data, "NABOR_ZIMA"));
    const bool fileSplit = bool(FindSection(root, 2));
    if (reportSplit != fileSplit)
        Refuse(std::string("Struktura danych w pliku jest niezgodna z danymi w raporcie\n") +
               (reportSplit ? "Dane: podział na nabory\n" : "Dane: brak podziału na nabory\n") +
               (fileSplit ? "Plik: podział na nabory\n" : "Plik: brak podziału na nabory\n"));
    return reportDate;
}

// Element children of the report data from the second on.
std::vector<pugi::xml_node> Sections(pugi::xml_node data)
{
    std::vector<pugi::xml_node> out;
    bool first = true;
    // The first element is passed over by position and not by name; text and comments are not
    // counted. WriteRecruitment refuses a section whose name it does not know.
    for (pugi::xml_node c : data.children())
    {
        if (c.type() != pugi::node_element)
            continue;
        if (!first)
            out.push_back(c);
        first = false;
    }
    return out;
}

struct Report
{
    // The document owns the nodes, and data and each section taken from it only point into it, so
    // the Report has to live as long as they are used.
    pugi::xml_document doc;
    pugi::xml_node data;

    explicit Report(const std::string& text)
    {
        if (!doc.load_string(text.c_str()))
            Refuse("Błąd danych raportu SIO - brak danych raportu");
        data = doc.document_element();
    }
};

// A teacher the report adds: its attributes in the file's order.
struct NewTeacher
{
    std::vector<std::pair<std::string, std::string>> attributes;
};

// The count of the report's teachers left out for want of a PESEL, the key
// of the file's rows.
int WriteTeachers(FileTree& tree, pugi::xml_node n1)
{
    const FileNode staff = tree.Root().Below("kadraPedagogiczna");
    if (!staff)
        Refuse("Błąd pliku eksportu - brak gałęzi <kadraPedagogiczna>");
    const ReportTable table(n1);
    // An empty report would otherwise have each teacher in the file removed by the loop below.
    if (table.rows.empty())
        Refuse("Raport SIO nie zawiera żadnego nauczyciela - plik nie został zmieniony");
    // Looked up before the first change is recorded, so a missing column refuses the export at
    // once.
    const std::size_t pesel = table.Column("PESEL", 0), sex = table.Column("PLEC", 0),
                      born = table.Column("ROK_URODZENIA", 0), grade = table.Column("STOPIEN_AWANSU", 0);
    auto cell = [&](const std::vector<std::string>& row, std::size_t column, const char* name)
    { return SioFileWriter::ConvertTeacherValue(name, ReportTable::Cell(row, column)); };
    // The report's teachers and the file's, each looked up once.
    std::unordered_set<std::string> inReport;
    for (const std::vector<std::string>& r : table.rows)
        inReport.insert(cell(r, pesel, "PESEL"));
    FileNode last;                                    // the last child kept
    std::unordered_map<std::string, FileNode> inFile; // the first n1 of each pesel
    for (FileNode c = staff.FirstChild(); c; c = c.NextSibling())
    {
        if (std::strcmp(c.name(), "n1") == 0)
        {
            const std::string id = c.Attribute("pesel", "");
            if (!inReport.contains(id))
            {
                tree.Remove(c);
                continue;
            }
            // emplace keeps the first entry, so of several rows with one pesel the first is
            // updated and the others stay as they are.
            inFile.emplace(id, c);
        }
        // Also follows children other than n1, so new teachers go behind whatever stands last.
        last = c;
    }
    std::vector<NewTeacher> added;
    // Points into added by position, because that vector may move its contents as it grows.
    std::unordered_map<std::string, std::size_t> inAdded;
    int withoutPesel = 0;
    for (const std::vector<std::string>& row : table.rows)
    {
        const std::string id = cell(row, pesel, "PESEL");
        if (id.empty())
        {
            ++withoutPesel;
            continue;
        }
        const std::string promotion = cell(row, grade, "STOPIEN_AWANSU");
        if (const auto known = inFile.find(id); known != inFile.end())
        {
            TagChange& change = tree.Change(known->second);
            // A teacher already in the file gets only a new grade. The list is assigned, not
            // extended, so for one who appears twice in the report the last grade counts.
            change.set = {{"stAwansu", promotion}};
            continue;
        }
        if (const auto known = inAdded.find(id); known != inAdded.end())
        {
            // The same rule for a teacher added a moment ago: a repeated row changes the grade and
            // adds no second element.
            for (auto& [name, value] : added[known->second].attributes)
                if (name == "stAwansu")
                    value = promotion;
            continue;
        }
        inAdded.emplace(id, added.size());
        added.push_back({{{"pesel", id},
                          {"utworzono", "2008-10-02+02:00"},
                          {"login", "administrator"},
                          {"czyObcokrajowiec", "false"},
                          {"plec", cell(row, sex, "PLEC")},
                          {"rokUr", cell(row, born, "ROK_URODZENIA")},
                          {"planowaneZlozenieWniosku", "3"},
                          {"stAwansu", promotion},
                          {"deklKonczacych", "4"},
                          {"wyksztalcenie", "3"}}});
    }
    if (added.empty())
        return withoutPesel;
    // Each new one after the last child, set in as the file sets its first.
    const Element& box = tree.At(staff.Index());
    // Taken from the first child even if that child is being removed, since the tree still holds
    // its indent; a line feed serves when there was no child.
    const std::string indent = box.firstChild >= 0 ? tree.At(box.firstChild).indent : std::string("\n");
    std::string text;
    for (const NewTeacher& teacher : added)
    {
        text += indent + "<n1";
        for (const auto& [name, value] : teacher.attributes)
            text += " " + name + "=\"" + tree.Escape(value) + "\"";
        text += "><n2><stanowiskoFunkcja>50</stanowiskoFunkcja><obowiazki/><nieobecnosc/></n2>"
                "<n7/><n8/><n9/><n10/><n11/></n1>";
    }
    // Three places are possible: behind the last kept child; inside an element written as a single
    // tag, which has to be opened first; or right behind the start tag when no child is kept. In
    // the last case removals may begin at the same byte, and Save writes the insert before them.
    if (last)
        tree.Insert(tree.At(last.Index()).end, text);
    else if (box.empty)
        tree.Change(staff).content = text + "\n";
    else
        tree.Insert(box.start + box.tagLength, text);
    return withoutPesel;
}

void AppendNode(std::string& out, const wxXmlNode* node)
{
    // Depth-first without recursion: a node, then its children, then its
    // end tag once they are written.
    std::vector<const wxXmlNode*> open;
    const wxXmlNode* n = node;
    while (n)
    {
        const wxXmlNode* next = nullptr;
        if (n->GetType() == wxXML_ELEMENT_NODE)
        {
            out += '<';
            out += n->GetName().utf8_string();
            for (const wxXmlAttribute* a = n->GetAttributes(); a; a = a->GetNext())
            {
                out += ' ';
                out += a->GetName().utf8_string();
                out += "=\"";
                out += XmlEscape(a->GetValue()).utf8_string();
                out += '"';
            }
            // A node with children stays open on the stack and its first child comes next; one
            // without children is closed within its own tag.
            if (n->GetChildren())
            {
                out += '>';
                open.push_back(n);
                next = n->GetChildren();
            }
            else
                out += "/>";
        }
        else if (n->GetType() == wxXML_TEXT_NODE || n->GetType() == wxXML_CDATA_SECTION_NODE)
            out += XmlEscape(n->GetContent()).utf8_string();
        // The siblings of the starting node are not part of the text, so the walk does not step
        // sideways from it.
        if (!next && n != node)
            next = n->GetNext();
        // Closed upwards until a parent has a next child.
        while (!next && !open.empty())
        {
            // For a node a with children b and c, the end of a is written after c, when no next
            // sibling is left. Reaching the starting node empties the stack and ends the outer
            // loop.
            const wxXmlNode* done = open.back();
            open.pop_back();
            out += "</";
            out += done->GetName().utf8_string();
            out += '>';
            if (done != node)
                next = done->GetNext();
        }
        n = next;
    }
}

template <class Work> bool Run(wxString& error, bool& cancelled, Work&& work)
{
    // Reset at the start, so that a stop in an earlier run does not colour the result of this one.
    cancelled = false;
    try
    {
        work();
        error.clear();
        return true;
    }
    catch (const Cancelled& c)
    {
        cancelled = true;
        error = wxString::FromUTF8(c.what());
    }
    catch (const Refusal& r)
    {
        error = wxString::FromUTF8(r.what());
    }
    return false;
}
} // namespace SZK_LOCAL
} // namespace

SioFileWriter::SioFileWriter(std::string reportData) : reportData(std::move(reportData)) {}

bool SioFileWriter::IsPerProfession() const
{
    pugi::xml_document doc;
    // Text that cannot be parsed gives false here without a message; the check and the export
    // report it themselves.
    return doc.load_string(reportData.c_str()) &&
           SZK_LOCAL::AttributeOr(doc.document_element(), "ZAWODY", "") == "1";
}

bool SioFileWriter::CheckPupilFile(const wxString& path, std::vector<std::string>& professions)
{
    return SZK_LOCAL::Run(error, cancelled,
                          [&]
                          {
                              SZK_LOCAL::FileTree file(path, progress);
                              SZK_LOCAL::Report report(reportData);
                              if (SZK_LOCAL::Sections(report.data).empty())
                                  SZK_LOCAL::Refuse("Błąd danych raportu SIO - brak naborów");
                              SZK_LOCAL::CheckPupilStructure(file.Root(), report.data);
                              // Emptied only after the checks have passed, so a refused file
                              // leaves the caller's list as it was.
                              professions.clear();
                              if (const SZK_LOCAL::FileNode list = file.Root().Below("zawody"))
                                  for (SZK_LOCAL::FileNode p = list.FirstChild(); p; p = p.NextSibling())
                                      professions.push_back(p.Attribute("idZawodu", "0"));
                          });
}

bool SioFileWriter::ExportPupils(const wxString& path, const std::string& professionIds)
{
    return SZK_LOCAL::Run(
        error, cancelled,
        [&]
        {
            // Done before reading and before this export makes a temporary of its own.
            SZK_LOCAL::RemoveStaleTemporaries(path);
            SZK_LOCAL::FileTree file(path, progress);
            SZK_LOCAL::Report report(reportData);
            const std::vector<pugi::xml_node> sections = SZK_LOCAL::Sections(report.data);
            if (sections.empty())
                SZK_LOCAL::Refuse("Błąd danych raportu SIO - brak naborów");
            const std::string date = SZK_LOCAL::CheckPupilStructure(file.Root(), report.data);
            // All sections are recorded before the single Save, so a refusal in the second
            // recruitment leaves nothing of the first in the file.
            for (pugi::xml_node section : sections)
                SZK_LOCAL::WriteRecruitment(file, section, professionIds,
                                            SZK_LOCAL::AttributeOr(report.data, "ZAWODY", "") == "1", date);
            file.Save();
        });
}

bool SioFileWriter::ExportTeachers(const wxString& path)
{
    // Cleared ahead of the run, so that a refusal before WriteTeachers has finished does not show
    // the count of an earlier export.
    teachersWithoutPesel = 0;
    return SZK_LOCAL::Run(error, cancelled,
                          [&]
                          {
                              SZK_LOCAL::RemoveStaleTemporaries(path);
                              SZK_LOCAL::FileTree file(path, progress);
                              SZK_LOCAL::Report report(reportData);
                              const pugi::xml_node n1 = report.data.child("N1");
                              if (!n1)
                                  SZK_LOCAL::Refuse("Błąd danych raportu SIO - brak tabeli N1");
                              // Comes before WriteTeachers, so a report of another date is turned
                              // away before anything is recorded.
                              SZK_LOCAL::CheckDateAndBranches(file.Root(), report.data);
                              teachersWithoutPesel = SZK_LOCAL::WriteTeachers(file, n1);
                              file.Save();
                          });
}

std::string SioFileWriter::DataText(const wxXmlNode* data)
{
    std::string out;
    if (data)
        SZK_LOCAL::AppendNode(out, data);
    return out;
}

std::string SioFileWriter::ConvertTeacherValue(const std::string& column, const std::string& text)
{
    // Goes by the first capital letter alone: Kobieta gives k, while any other beginning, a small
    // k included, gives an empty text.
    if (column == "PLEC")
        return text.rfind("K", 0) == 0 ? "k" : text.rfind("M", 0) == 0 ? "m" : "";
    if (column != "STOPIEN_AWANSU")
        return text;
    // Raised to capitals so that the spelling does not matter; the first part found decides. The
    // text mianowany gives 3, and one that contains none of the parts, an empty one too, gives 7.
    const std::string upper = wxString::FromUTF8(text).Upper().utf8_string();
    for (const auto& [part, code] : {std::pair{"STA", "1"}, {"KONTR", "2"}, {"MIAN", "3"}, {"DYPL", "4"}})
        if (upper.find(part) != std::string::npos)
            return code;
    return "7";
}
} // namespace szk
