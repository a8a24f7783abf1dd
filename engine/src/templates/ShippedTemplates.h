// The files shipped in engine/templates (windows-1250 texts), embedded at
// build time: the default templates of the system's printout kinds and any
// other shipped template file (a subfolder per use, e.g. "umowy/...").
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace szk::engine
{

class Storage;
class Context;

struct EmbeddedFile
{
    const char* path; // relative to engine/templates, "/" between folders
    const char* bytes;
    std::size_t size;
};
extern const EmbeddedFile kEmbeddedTemplates[];
extern const std::size_t kEmbeddedTemplateCount;

// The text of a shipped file in UTF-8; nullopt when there is none.
std::optional<std::string> ShippedTemplateText(std::string_view path);

// Stores the shipped default template of each system kind that the database
// lacks, and brings an unedited stored default up to a newer shipped text;
// a template an operator edited or deleted is never touched. Runs on
// creating and on opening a database (cheap when nothing changed).
void StoreDefaultTemplates(Storage& db);

// Another store of shipped files (the field templates of contracts, ...),
// run with StoreDefaultTemplates inside its transaction whenever the shipped
// files changed since the database last took them; it must keep what
// operators edited, as StoreDefaultTemplates does. Registered by a static
// object of the file that owns the table.
using ShippedStore = void (*)(Storage& db);
class ShippedStoreRegistrar
{
public:
    explicit ShippedStoreRegistrar(ShippedStore store);
};

// A subject new in the dictionary joins the subject list of the shipped
// certificate while that list is still the shipped one.
void AddToShippedSubjectLists(Context& ctx, std::int64_t subject);
// The template's subjects were saved by an operator: its list stops
// following the dictionary. Call before the save replaces the list.
void ReleaseShippedSubjectList(Context& ctx, std::int64_t templateId);

// The template the system prints for one of its kinds: the stored one of
// the kind (the lowest id in force), else the shipped default.
struct SystemTemplate
{
    std::int64_t id = 0; // 0 for the shipped text
    int format = 1;
    std::string text;
};
// Throws EngineError when the kind has neither.
SystemTemplate SystemTemplateFor(Context& ctx, std::string_view key);

} // namespace szk::engine
