// Who may read and run which printout template: the template's own lock
// (right number 20000 + its id, in the printout-lock section) and the
// side-tree item of its kind, both checked only under rights control and
// never for an administrator.
#pragma once

#include "core/EngineCore.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace szk::engine
{

// The right number that locks one template.
inline constexpr std::int64_t kTemplateLockBase = 20000;
// "Wzorce wydruku": the template list and editor.
inline constexpr std::int64_t kRightTemplateEditor = 1245;

// The side-tree items that run a template of the kind (0 when the kind is
// run by no item of its own, as the system's own printouts).
struct TemplateKindItems
{
    std::int64_t first = 0, second = 0;
};
TemplateKindItems TemplateKindRights(std::string_view key);

// The stored record of one template, as the checks and the filler need it.
struct TemplateRecord
{
    std::int64_t id = 0;
    std::string key; // NAZWA
    std::string description;
    int format = 1; // 0 read as 1
    std::string text, fields, condition;
    std::int64_t history = 0, serialOf = 0, subjectList = 0, status = 1;
};
// The template with that id (any status); throws kMsgNotFound when none.
TemplateRecord ReadTemplate(Context& ctx, std::int64_t id);

// The subject list a certificate or grade-sheet template fills PRZEDMIOTY
// from: the one it names, else the list it owns; 0 for other kinds.
std::int64_t TemplateSubjectList(Context& ctx, const TemplateRecord& t);

// True when the operator is locked out of the template: by its lock, or as
// another operator's own template without the template editor's right.
bool TemplateLocked(Context& ctx, std::int64_t operatorId, std::int64_t templateId);
// Refuses (kMsgNoRight) unless the logged-in operator may run the template:
// not locked, and holding an item of its kind.
void RequireTemplateRun(Context& ctx, const TemplateRecord& t);
// Refuses unless the operator may read the record: the editor's right, or
// the rights of running it.
void RequireTemplateRead(Context& ctx, const TemplateRecord& t);

// Whether the operator may see a client's own fields in a printout: the
// rights that read its record, or an item that runs a template printed for
// one of its kind (learners, teachers, residents). Other kinds pass.
bool MayPrintClient(Context& ctx, std::int64_t client);
// The clients of the list the operator may not print.
std::set<std::int64_t> ClientsNotPrinted(Context& ctx, const std::vector<std::int64_t>& clients);
// Refuses unless the operator may print every one of the clients.
void RequirePrintedClients(Context& ctx, const std::vector<std::int64_t>& clients);
// Refuses unless the operator may print a group's learners.
void RequireGroupPupilsPrint(Context& ctx);

// Refuses unless the operator may see the element a template of the kind
// (its key) is filled for, as the two checks above and, for an operator's
// record, his own, the operators' windows or the item of their printouts.
void RequirePrintedElement(Context& ctx, std::string_view key, std::int64_t element);

// The printout history of a template is the history table "W%05d" of its
// id: refused unless the operator may run the template. Other tables pass.
void RequireTemplateHistoryRead(Context& ctx, std::string_view table);

} // namespace szk::engine
