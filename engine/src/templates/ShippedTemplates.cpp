/*
 * Puts the print templates built into the program into the database and lets them follow newer
 * built-in texts for as long as nobody has changed them. StoreDefaultTemplates drives one pass:
 * StoreKind and StoreUserTemplate take one template each, then the certificate gets its subject
 * list and the registered stores run. They share the marks in SZK_WZORZEC_DOMYSLNY, which remember
 * what was stored and the digest of the text then written. SystemTemplateFor goes the other way
 * and answers the text to print, from the database first and from the built-in file otherwise.
 */
#include "templates/ShippedTemplates.h"

#include "core/Charset.h"
#include "core/Crypto.h"
#include "core/EngineCore.h"

#include <vector>

namespace szk::engine
{

namespace
{

namespace SZK_LOCAL
{

// The system's kinds that ship a default: key, description and paper code.
struct DefaultKind
{
    // Used three ways: as NAZWA of the template, as the mark in SZK_WZORZEC_DOMYSLNY, and as the
    // file's path without its extension.
    std::string_view key;
    const char* description;
    int paper;
};

constexpr DefaultKind kDefaultKinds[] = {
    {"p.uczen.zasw", "Zaświadczenie", 3},
    {"p.uczen.zasw.zus", "Zaświadczenie do ZUS", 3},
    {"p.uczen.zasw.wku", "Zaświadczenie do WKU", 3},
    {"p.uczen.potw_wplaty", "Potwierdzenie wpłaty (KP)", 3},
    {"p.uczen.potw_wyplaty", "Potwierdzenie wypłaty (KW)", 3},
    {"p.uczen.koperta.c6", "Koperta C6", 5},
    {"p.uczen.koperta.c65", "Koperta C65", 6},
    {"p.uczen.koperta.a4", "Koperta A4", 3},
    {"ekran.powitalny", "Ekran powitalny", 3},
};

struct Extension
{
    std::string_view ext;
    int format;
};
constexpr Extension kExtensions[] = {{".html", 1}, {".form", 4}, {".txt", 5}};

// The templates a new database starts with for the printouts of a school's
// first year: the grade sheet of each school type (offered only for its
// type), the end-of-year certificate and the letter to parents. Each is
// kept under its own mark in SZK_WZORZEC_DOMYSLNY; files in wzorce/.
struct ShippedUserTemplate
{
    std::string_view mark;
    // NAZWA of the stored template. The grade sheets share one key, so an entry is recognised by
    // its mark and not by this.
    std::string_view key;
    const char* description;
    const char* text;       // file of the text; its extension gives the format
    const char* fields;     // file of the input fields (POLA), "" for none
    const char* schoolType; // the SZKOLA_TYP value it is offered for, "" for all
    int paper;
};

constexpr ShippedUserTemplate kUserTemplates[] = {
    {"wzorce/arkusz.podstawowa", "u.arkusz_ocen", "Arkusz ocen - szkoła podstawowa",
     "wzorce/arkusz.mlodziez.form", "wzorce/arkusz.pola.xml", "Szkoła podstawowa", 3},
    {"wzorce/arkusz.liceum", "u.arkusz_ocen", "Arkusz ocen - liceum ogólnokształcące",
     "wzorce/arkusz.mlodziez.form", "wzorce/arkusz.pola.xml", "Liceum ogólnokształcące", 3},
    {"wzorce/arkusz.technikum", "u.arkusz_ocen", "Arkusz ocen - technikum", "wzorce/arkusz.mlodziez.form",
     "wzorce/arkusz.pola.xml", "Technikum", 3},
    {"wzorce/arkusz.branzowa", "u.arkusz_ocen", "Arkusz ocen - szkoła branżowa I stopnia",
     "wzorce/arkusz.mlodziez.form", "wzorce/arkusz.pola.xml", "Szkoła branżowa I stopnia", 3},
    {"wzorce/arkusz.policealna", "u.arkusz_ocen", "Arkusz ocen - szkoła policealna",
     "wzorce/arkusz.dorosli.form", "wzorce/arkusz.pola.xml", "Szkoła policealna", 3},
    {"wzorce/arkusz.dorosli", "u.arkusz_ocen", "Arkusz ocen - liceum dla dorosłych",
     "wzorce/arkusz.dorosli.form", "wzorce/arkusz.pola.xml", "Liceum dla dorosłych", 3},
    {"wzorce/swiadectwo.promocyjne", "u.swiadectwa", "Świadectwo szkolne promocyjne",
     "wzorce/swiadectwo.promocyjne.html", "", "", 3},
    {"wzorce/list.rodzice", "s.uczen", "List do rodziców", "wzorce/list.rodzice.html",
     "wzorce/list.rodzice.pola.xml", "", 3},
};

// The shipped certificate comes with its own subject list, which takes
// every subject of the dictionary, and each new one, until an operator
// saves the template's subjects (the list's mark then goes).
constexpr std::string_view kCertificateMark = "wzorce/swiadectwo.promocyjne";
// The row under this mark holds the id of a PRZEDM_LISTA row in ID_WZORZEC, not that of a
// template.
constexpr std::string_view kCertificateSubjectsMark = "wzorce/swiadectwo.promocyjne/przedmioty";
// TYP of the subject list in PRZEDM_LISTA; in such a row ID_KLIENT holds the template's id.
constexpr std::int64_t kCertificateSubjectListKind = 6;
// The root element of the subject space that a new database starts with.
constexpr std::int64_t kSubjectSpaceRoot = 2;

// The shipped file of a kind: its path and format.
const EmbeddedFile* FileOfKind(std::string_view key, int& format)
{
    for (std::size_t i = 0; i < kEmbeddedTemplateCount; ++i)
    {
        // The length must be exactly key plus extension. With the start and the end tested alone,
        // "p.uczen.zasw" would also accept "p.uczen.zasw.zus.html".
        std::string_view path = kEmbeddedTemplates[i].path;
        for (const Extension& e : kExtensions)
            if (path.size() == key.size() + e.ext.size() && path.starts_with(key) && path.ends_with(e.ext))
            {
                format = e.format;
                return &kEmbeddedTemplates[i];
            }
    }
    // The caller's format is left as it was.
    return nullptr;
}

std::string TextOf(const EmbeddedFile& f)
{
    std::string_view bytes(f.bytes, f.size);
    // A UTF-8 file has to begin with the byte order mark, which is cut off here; bytes without it
    // are converted from code page 1250.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return std::string(bytes.substr(3));
    return Cp1250ToUtf8(bytes);
}

// One digest over the path and content of each built-in file, so a changed, added or renamed file
// starts a new pass. The tables of kinds above are not part of it: a new entry that reuses
// existing files does not change the digest.
std::string AllFilesDigest()
{
    std::string all;
    for (std::size_t i = 0; i < kEmbeddedTemplateCount; ++i)
    {
        all += kEmbeddedTemplates[i].path;
        // Ends the path, so that its last characters cannot be read as the start of the digest
        // after it.
        all += '\0';
        all += Md5Hex(std::string_view(kEmbeddedTemplates[i].bytes, kEmbeddedTemplates[i].size));
    }
    // A database that took the files before the certificate had subjects
    // takes them once more.
    all += kCertificateSubjectsMark;
    return Md5Hex(all);
}

// The mark decides between three cases. No mark: the kind is met for the first time and is stored,
// unless the database has a template of that name. A mark with id 0: the database kept its own
// template, and the kind is left alone. A mark with an id: the text is replaced when the file has
// changed and the stored text has not.
void StoreKind(Storage& db, const DefaultKind& kind)
{
    int format = 1;
    const EmbeddedFile* file = FileOfKind(kind.key, format);
    if (file == nullptr)
        return;
    const std::string text = TextOf(*file);
    const std::string digest = Md5Hex(text);
    Query seen(db, "SELECT ID_WZORZEC, SKROT FROM SZK_WZORZEC_DOMYSLNY WHERE NAZWA = ?");
    seen.bind(1, kind.key);
    if (!seen.step())
    {
        // STATUS is not asked about, so a deleted template of this name also keeps the shipped one
        // out.
        Query any(db, "SELECT 1 FROM WZORZEC WHERE NAZWA = ?");
        any.bind(1, kind.key);
        std::int64_t id = 0;
        if (!any.step())
        {
            Query add(
                db,
                "INSERT INTO WZORZEC (NAZWA, OPIS, FORMAT, TEKST, PAPID, STATUS) VALUES (?, ?, ?, ?, ?, 1)");
            add.bind(1, kind.key)
                .bind(2, kind.description)
                .bind(3, format)
                .bind(4, text)
                .bind(5, kind.paper)
                .exec();
            id = db.lastInsertId();
        }
        // The mark is written even when nothing was added. Id 0 with an empty digest then makes
        // later passes leave the kind alone.
        Query mark(db, "INSERT INTO SZK_WZORZEC_DOMYSLNY (NAZWA, ID_WZORZEC, SKROT) VALUES (?, ?, ?)");
        mark.bind(1, kind.key).bind(2, id).bind(3, id != 0 ? digest : std::string()).exec();
        return;
    }
    const std::int64_t id = seen.integer("ID_WZORZEC");
    const std::string stored = seen.text("SKROT");
    if (id == 0 || stored == digest)
        return;
    // The text read back must still give the digest noted when it was written. After an edit the
    // mark keeps its old digest too, so a later pass compares again and again finds the edit.
    Query current(db, "SELECT TEKST, STATUS FROM WZORZEC WHERE ID_WZORZEC = ?");
    current.bind(1, id);
    if (!current.step() || current.integer("STATUS") != 1 || Md5Hex(current.text("TEKST")) != stored)
        return; // edited or deleted by an operator
    Query update(db, "UPDATE WZORZEC SET TEKST = ?, FORMAT = ? WHERE ID_WZORZEC = ?");
    update.bind(1, text).bind(2, format).bind(3, id).exec();
    // The digest has to move together with the text. With the old one left here, the next newer
    // file would find a text that does not match and take it for an edit.
    Query mark(db, "UPDATE SZK_WZORZEC_DOMYSLNY SET SKROT = ? WHERE NAZWA = ?");
    mark.bind(1, digest).bind(2, kind.key).exec();
}

// Looks for the full path, extension included, unlike FileOfKind; null when there is no such file.
const EmbeddedFile* FileAt(std::string_view path)
{
    for (std::size_t i = 0; i < kEmbeddedTemplateCount; ++i)
        if (path == kEmbeddedTemplates[i].path)
            return &kEmbeddedTemplates[i];
    return nullptr;
}

// "wzorce/arkusz.mlodziez.form" gives 4; an ending not in the table counts as .html, 1.
int FormatOfPath(std::string_view path)
{
    for (const Extension& e : kExtensions)
        if (path.ends_with(e.ext))
            return e.format;
    return 1;
}

// The template offered for one school type only, as the editor's
// "Ograniczenia typów" keeps it.
void LimitToSchoolType(Storage& db, std::int64_t id, std::string_view type)
{
    // The text must match an active school type exactly, and the lowest id wins among duplicates.
    // Without a match the template stays unrestricted.
    Query param(db, "SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'SZKOLA_TYP' AND WARTOSC_TEKST = ? "
                    "AND STATUS = 1 ORDER BY ID_PARAMETR");
    param.bind(1, type);
    if (!param.step())
        return;
    const std::int64_t typeId = param.integer("ID_PARAMETR");
    // ID_KLIENT holds the template's id in a list of TYP 9.
    Query list(db, "INSERT INTO PARAM_LISTA (ID_KLIENT, TYP, STATUS) VALUES (?, 9, 1)");
    list.bind(1, id).exec();
    const std::int64_t listId = db.lastInsertId();
    Query item(db, "INSERT INTO PARAM_LISTA_POZ (ID_PARAM_LISTA, ID_PARAMETR, PAR_WARTOSC_TEKST, "
                   "PAR_WARTOSC_INT) VALUES (?, ?, '', 0)");
    item.bind(1, listId).bind(2, typeId).exec();
    // The type's id is kept a second time, as text, in the template's own row.
    Query mark(db, "UPDATE WZORZEC SET TYP_SZKOLY = ? WHERE ID_WZORZEC = ?");
    mark.bind(1, std::to_string(typeId)).bind(2, id).exec();
}

// As StoreKind, for a template of a user kind under its own mark: stored
// unless the database had templates of the kind before it took the
// shipped ones; an unedited stored one follows a newer shipped text.
void StoreUserTemplate(Storage& db, const ShippedUserTemplate& t)
{
    const EmbeddedFile* file = FileAt(t.text);
    if (file == nullptr)
        return;
    const EmbeddedFile* fieldsFile = *t.fields != '\0' ? FileAt(t.fields) : nullptr;
    const std::string text = TextOf(*file);
    const std::string fields = fieldsFile != nullptr ? TextOf(*fieldsFile) : std::string();
    // The digest covers the text and the input fields, so an edit of either counts. The zero byte
    // keeps the border between them: "ab" with "c" differs from "a" with "bc". The check of the
    // stored template below must join them the same way.
    const std::string digest = Md5Hex(text + '\0' + fields);
    const int format = FormatOfPath(t.text);
    Query seen(db, "SELECT ID_WZORZEC, SKROT FROM SZK_WZORZEC_DOMYSLNY WHERE NAZWA = ?");
    seen.bind(1, t.mark);
    if (!seen.step())
    {
        // Templates that have a mark are not counted. Otherwise the first grade sheet stored in
        // this pass would keep out the ones after it, which have the same key.
        Query own(db, "SELECT 1 FROM WZORZEC WHERE NAZWA = ? AND ID_WZORZEC NOT IN "
                      "(SELECT ID_WZORZEC FROM SZK_WZORZEC_DOMYSLNY)");
        own.bind(1, t.key);
        std::int64_t id = 0;
        if (!own.step())
        {
            Query add(db, "INSERT INTO WZORZEC (NAZWA, OPIS, FORMAT, TEKST, POLA, PAPID, ML, MP, MG, MD, "
                          "ILOSCKOP, STATUS) VALUES (?, ?, ?, ?, ?, ?, 10, 10, 10, 10, 1, 1)");
            add.bind(1, t.key)
                .bind(2, t.description)
                .bind(3, format)
                .bind(4, text)
                .bind(5, fields)
                .bind(6, t.paper);
            add.exec();
            id = db.lastInsertId();
            if (*t.schoolType != '\0')
                LimitToSchoolType(db, id, t.schoolType);
        }
        // As in StoreKind, id 0 records that the database had its own templates of the kind.
        Query mark(db, "INSERT INTO SZK_WZORZEC_DOMYSLNY (NAZWA, ID_WZORZEC, SKROT) VALUES (?, ?, ?)");
        mark.bind(1, t.mark).bind(2, id).bind(3, id != 0 ? digest : std::string()).exec();
        return;
    }
    const std::int64_t id = seen.integer("ID_WZORZEC");
    const std::string stored = seen.text("SKROT");
    if (id == 0 || stored == digest)
        return;
    Query current(db, "SELECT TEKST, POLA, STATUS FROM WZORZEC WHERE ID_WZORZEC = ?");
    current.bind(1, id);
    if (!current.step() || current.integer("STATUS") != 1 ||
        Md5Hex(current.text("TEKST") + '\0' + current.text("POLA")) != stored)
        return; // edited or deleted by an operator
    // Description, paper, margins and the school type limit stay as stored; a newer file brings
    // only text, fields and format.
    Query update(db, "UPDATE WZORZEC SET TEKST = ?, POLA = ?, FORMAT = ? WHERE ID_WZORZEC = ?");
    update.bind(1, text).bind(2, fields).bind(3, format).bind(4, id).exec();
    Query mark(db, "UPDATE SZK_WZORZEC_DOMYSLNY SET SKROT = ? WHERE NAZWA = ?");
    mark.bind(1, digest).bind(2, t.mark).exec();
}

// The shipped certificate's subject list, made once for the stored
// template (kept or not: an operator's list is never replaced).
void GiveCertificateItsSubjects(Storage& db)
{
    // A certificate that was not stored, or was deleted since, gets no list.
    Query shipped(db, "SELECT m.ID_WZORZEC FROM SZK_WZORZEC_DOMYSLNY m JOIN WZORZEC w ON w.ID_WZORZEC = "
                      "m.ID_WZORZEC WHERE m.NAZWA = ? AND w.STATUS = 1");
    shipped.bind(1, kCertificateMark);
    if (!shipped.step())
        return;
    const std::int64_t id = shipped.integer(0);
    // A list of this kind in any status stops the work here, which is what makes repeated passes
    // harmless to it.
    Query own(db, "SELECT 1 FROM PRZEDM_LISTA WHERE ID_KLIENT = ? AND TYP = ?");
    own.bind(1, id).bind(2, kCertificateSubjectListKind);
    if (own.step())
        return;
    Query list(db, "INSERT INTO PRZEDM_LISTA (TYP, STATUS, ID_KLIENT, ID_ZAWOD) VALUES (?, 1, ?, 0)");
    list.bind(1, kCertificateSubjectListKind).bind(2, id).exec();
    const std::int64_t listId = db.lastInsertId();
    // The link is kept on both sides: the list names the template in ID_KLIENT, the template names
    // the list here.
    Query owner(db, "UPDATE WZORZEC SET ID_PRZEDM_LISTA = ? WHERE ID_WZORZEC = ?");
    owner.bind(1, listId).bind(2, id).exec();
    Query subjects(db, "SELECT ID_KATEGORIA FROM KATEGORIA WHERE PRZESTRZEN = 'PRZEDMIOT' AND "
                       "ID_KATEGORIA <> ? ORDER BY ID_KATEGORIA");
    subjects.bind(1, kSubjectSpaceRoot);
    // The ids are collected first, so that the inserts do not run while the select is still being
    // read.
    std::vector<std::int64_t> ids;
    while (subjects.step())
        ids.push_back(subjects.integer(0));
    std::int64_t position = 0;
    for (std::int64_t subject : ids)
    {
        Query row(db, "INSERT INTO PRZEDM_LISTA_POZ (ID_PRZEDM_LISTA, ID_PRZEDMIOT, KOLEJNOSC, TYP_ZAJEC) "
                      "VALUES (?, ?, ?, 1)");
        // Positions start at 1: subjects 5, 8 and 9 get 1, 2 and 3.
        row.bind(1, listId).bind(2, subject).bind(3, ++position).exec();
    }
    // A mark left from an earlier list is pointed at the new one.
    Query mark(db, "INSERT INTO SZK_WZORZEC_DOMYSLNY (NAZWA, ID_WZORZEC, SKROT) VALUES (?, ?, '') "
                   "ON CONFLICT (NAZWA) DO UPDATE SET ID_WZORZEC = excluded.ID_WZORZEC");
    mark.bind(1, kCertificateSubjectsMark).bind(2, listId).exec();
}

} // namespace SZK_LOCAL

} // namespace

namespace
{
// The list is built on the first call, so a registrar in another source file can add to it during
// static initialisation, whichever file comes first.
std::vector<ShippedStore>& Stores()
{
    static std::vector<ShippedStore> stores;
    return stores;
}
} // namespace

ShippedStoreRegistrar::ShippedStoreRegistrar(ShippedStore store)
{
    Stores().push_back(store);
}

// Answers the built-in text as UTF-8, not the copy in the database that an operator may have
// edited; nullopt for an unknown path.
std::optional<std::string> ShippedTemplateText(std::string_view path)
{
    for (std::size_t i = 0; i < kEmbeddedTemplateCount; ++i)
        if (path == kEmbeddedTemplates[i].path)
            return SZK_LOCAL::TextOf(kEmbeddedTemplates[i]);
    return std::nullopt;
}

void StoreDefaultTemplates(Storage& db)
{
    // Without the table of marks a pass could not remember what it stored, so nothing is done.
    if (db.tableColumns("SZK_WZORZEC_DOMYSLNY").empty())
        return;
    const std::string all = SZK_LOCAL::AllFilesDigest();
    {
        // The mark '*' holds the digest of the files at the last finished pass; when it is equal,
        // no template is looked at. The block ends this query before the transaction begins.
        Query same(db, "SELECT SKROT FROM SZK_WZORZEC_DOMYSLNY WHERE NAZWA = '*'");
        if (same.step() && same.text("SKROT") == all)
            return;
    }
    Transaction tx(db);
    for (const SZK_LOCAL::DefaultKind& kind : SZK_LOCAL::kDefaultKinds)
        SZK_LOCAL::StoreKind(db, kind);
    for (const SZK_LOCAL::ShippedUserTemplate& t : SZK_LOCAL::kUserTemplates)
        SZK_LOCAL::StoreUserTemplate(db, t);
    // Has to follow the user templates, since it finds the certificate by the mark they write.
    SZK_LOCAL::GiveCertificateItsSubjects(db);
    // These run only in a pass, that is when the built-in files have changed, in the order they
    // were registered.
    for (ShippedStore store : Stores())
        store(db);
    // Written last and in the same transaction, so the digest is committed only together with the
    // work it stands for.
    Query mark(db, "INSERT INTO SZK_WZORZEC_DOMYSLNY (NAZWA, ID_WZORZEC, SKROT) VALUES ('*', 0, ?1) "
                   "ON CONFLICT (NAZWA) DO UPDATE SET SKROT = ?1");
    mark.bind(1, all).exec();
    tx.commit();
}

// Appends a subject to the certificate's list while the list still has its mark; once the mark is
// gone the join finds nothing and the operator's choice stays untouched.
void AddToShippedSubjectLists(Context& ctx, std::int64_t subject)
{
    Query list(ctx, "SELECT l.ID_PRZEDM_LISTA FROM SZK_WZORZEC_DOMYSLNY m JOIN PRZEDM_LISTA l ON "
                    "l.ID_PRZEDM_LISTA = m.ID_WZORZEC WHERE m.NAZWA = ?");
    list.bind(1, SZK_LOCAL::kCertificateSubjectsMark);
    if (!list.step())
        return;
    const std::int64_t listId = list.integer(0);
    // An aggregate without grouping gives one row even for an empty list, so the step needs no
    // test: the first subject gets 0 + 1, and after 7 comes 8.
    Query last(ctx, "SELECT coalesce(max(KOLEJNOSC), 0) FROM PRZEDM_LISTA_POZ WHERE ID_PRZEDM_LISTA = ?");
    last.bind(1, listId);
    last.step();
    const std::int64_t position = last.integer(0) + 1;
    Query row(ctx, "INSERT INTO PRZEDM_LISTA_POZ (ID_PRZEDM_LISTA, ID_PRZEDMIOT, KOLEJNOSC, TYP_ZAJEC) "
                   "VALUES (?, ?, ?, 1)");
    row.bind(1, listId).bind(2, subject).bind(3, position).exec();
}

// Removes only the mark; the list and its subjects stay. For a template whose lists do not carry
// the mark nothing is deleted.
void ReleaseShippedSubjectList(Context& ctx, std::int64_t templateId)
{
    Query q(ctx, "DELETE FROM SZK_WZORZEC_DOMYSLNY WHERE NAZWA = ? AND ID_WZORZEC IN (SELECT ID_PRZEDM_LISTA "
                 "FROM PRZEDM_LISTA WHERE ID_KLIENT = ? AND TYP = ?)");
    q.bind(1, SZK_LOCAL::kCertificateSubjectsMark)
        .bind(2, templateId)
        .bind(3, SZK_LOCAL::kCertificateSubjectListKind)
        .exec();
}

// The active template with the lowest id wins over the built-in file, so an operator's edit is
// what gets printed. With neither, it throws.
SystemTemplate SystemTemplateFor(Context& ctx, std::string_view key)
{
    SystemTemplate t;
    Query q(
        ctx,
        "SELECT ID_WZORZEC, FORMAT, TEKST FROM WZORZEC WHERE NAZWA = ? AND STATUS = 1 ORDER BY ID_WZORZEC");
    q.bind(1, key);
    if (q.step())
    {
        t.id = q.integer("ID_WZORZEC");
        // A stored FORMAT of 0 is read as 1, the number .html files get.
        t.format = q.integer("FORMAT") == 0 ? 1 : int(q.integer("FORMAT"));
        t.text = q.text("TEKST");
        return t;
    }
    const EmbeddedFile* file = SZK_LOCAL::FileOfKind(key, t.format);
    if (file == nullptr)
        throw EngineError("Brak wzorca wydruku " + std::string(key));
    t.text = SZK_LOCAL::TextOf(*file);
    return t;
}

} // namespace szk::engine
