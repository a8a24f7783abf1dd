// Who may change a cost document: the one table of edit, approve, control
// and restore preconditions, used by the engine's checks and by the
// register's commands alike. Plain data in, a refusal out; no engine or
// toolkit types, so that both sides include it.
#pragma once

#include <cstdint>

namespace szk::costdocs
{

// Rights of the cost-document register.
inline constexpr std::int64_t kRightCostTypeSettings = 1709; // "Definicja typów dokumentów kosztowych"
inline constexpr std::int64_t kRightSeeAllDocuments = 1710;  // "Widok wszystkich wprowadzonych dokumentów"
inline constexpr std::int64_t kRightApprove = 1711;          // "Zatwierdzanie dokumentów"
inline constexpr std::int64_t kRightEditOthers = 1712;       // "Edycja obcych dokumentów"
inline constexpr std::int64_t kRightEditApproved = 1713;     // "Edycja zatwierdzonych dokumentów"
inline constexpr std::int64_t kRightSpecial = 1714;          // "Operacje specjalne": deleted documents
inline constexpr std::int64_t kRightControl = 1715;          // "Kontrola dokumentów"

// Operation kind of every cost document (OPERACJA.TYP).
inline constexpr const char* kCostDocumentKind = "DOK_KOSZT";
// Text records (SZK_TEKST.TYP) holding a cost document's scans.
inline constexpr std::int64_t kCostDocumentImageText = 5;
// TYP_INT of an image text: a PDF file; any other value is a picture.
inline constexpr std::int64_t kImagePdf = 1;
inline constexpr std::int64_t kImagePicture = 0;

// The stored facts the rules read. An approver or controller of 0 means none.
struct CostDocumentState
{
    std::int64_t author = 0;
    std::int64_t approver = 0;
    std::int64_t controller = 0;
    bool deleted = false;
};

enum class CostRefusal
{
    None,
    Approved,          // edit or delete of an approved document without 1713
    Controlled,        // the same for a controlled one
    OtherAuthor,       // another operator's document without 1712
    Deleted,           // a deleted document is never changed
    AlreadyApproved,   // approved once only
    OwnApproval,       // never one's own document
    AlreadyControlled, // controlled once only
    OwnControl,
    NotDeleted, // restoring a document in force
};

// Edit and delete, in the register's order of checks.
constexpr CostRefusal CanEditSelected(const CostDocumentState& d, std::int64_t self, bool editOthers,
                                      bool editApproved)
{
    if (d.approver != 0 && !editApproved)
        return CostRefusal::Approved;
    if (d.controller != 0 && !editApproved)
        return CostRefusal::Controlled;
    if (d.author != self && !editOthers)
        return CostRefusal::OtherAuthor;
    if (d.deleted)
        return CostRefusal::Deleted;
    return CostRefusal::None;
}

// Approval and control are independent of each other; the rights 1711 and
// 1715 are checked beside these.
constexpr CostRefusal CanApprove(const CostDocumentState& d, std::int64_t self)
{
    if (d.approver != 0)
        return CostRefusal::AlreadyApproved;
    if (d.author == self)
        return CostRefusal::OwnApproval;
    if (d.deleted)
        return CostRefusal::Deleted;
    return CostRefusal::None;
}

constexpr CostRefusal CanControl(const CostDocumentState& d, std::int64_t self)
{
    if (d.controller != 0)
        return CostRefusal::AlreadyControlled;
    if (d.author == self)
        return CostRefusal::OwnControl;
    if (d.deleted)
        return CostRefusal::Deleted;
    return CostRefusal::None;
}

constexpr CostRefusal CanRestore(const CostDocumentState& d)
{
    return d.deleted ? CostRefusal::None : CostRefusal::NotDeleted;
}

// The message of a refusal (UTF-8), empty for None.
constexpr const char* CostRefusalText(CostRefusal r)
{
    switch (r)
    {
    case CostRefusal::None:
        return "";
    case CostRefusal::Approved:
        return "Nie możesz edytować tej operacji. Wybrana operacja jest zatwierdzona";
    case CostRefusal::Controlled:
        return "Nie możesz edytować tej operacji. Wybrana operacja jest skontrolowana";
    case CostRefusal::OtherAuthor:
        return "Operacja została wpisana przez innego operatora. Nie możesz jej edytować";
    case CostRefusal::Deleted:
        return "Brak możliwości edycji: operacja jest usunięta";
    case CostRefusal::AlreadyApproved:
        return "Wybrana operacja jest już zatwierdzona";
    case CostRefusal::OwnApproval:
        return "Nie można zatwierdzić operacji wpisanej przez siebie";
    case CostRefusal::AlreadyControlled:
        return "Kontrola wybranej operacji została już zapisana";
    case CostRefusal::OwnControl:
        return "Nie można zapisać kontroli operacji wpisanej przez siebie";
    case CostRefusal::NotDeleted:
        return "Wybrana operacja nie jest usunięta";
    }
    return "";
}

} // namespace szk::costdocs
