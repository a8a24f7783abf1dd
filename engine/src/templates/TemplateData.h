// The records printout templates are filled from, read from the database
// by the kind of template, and the one entry point the engine's handlers
// fill a template through (WZORZEC WYDRUK, WYDRUK_SER, UMOWA TEKST, the
// certificates). The fields of each kind are listed in engine/doc/templates.md.
#pragma once

#include "templates/TemplateFill.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace szk::engine
{

class Context;
class Request;

namespace tpl
{

// The record kind a template key fills from.
enum class RecordKind
{
    None,     // only the common fields (reports, cash desk, the system's lists)
    Person,   // a pupil, resident or any person client (ID_KLIENT)
    Group,    // a group with its pupils (ID_KATEGORIA)
    Teacher,  // a teacher's client
    Operator, // an operator (ID_OPERATOR)
    Company,  // an employer's client
};
RecordKind RecordKindOf(std::string_view templateKey);

// The operator's day order and today, for FillOptions.
FillOptions OptionsFor(Context& ctx);

// Fields every record has: DZIS, ROK_SZKOLNY, ID_OKRES (the current school
// period), OPERATOR (the logged-in operator's name).
void AddCommonFields(Context& ctx, Record& record);

// One person client's fields; false when there is no such client.
bool LoadPerson(Context& ctx, std::int64_t client, Record& record);
// Many persons at once, in the order of the ids (missing ones left out);
// for serial printouts.
std::vector<Record> LoadPersons(Context& ctx, const std::vector<std::int64_t>& clients);
// A group's fields and its list UCZNIOWIE (active learners, by name).
bool LoadGroup(Context& ctx, std::int64_t group, Record& record);
bool LoadTeacher(Context& ctx, std::int64_t client, Record& record);
bool LoadOperator(Context& ctx, std::int64_t operatorId, Record& record);
bool LoadCompany(Context& ctx, std::int64_t client, Record& record);
// The kinds whose records carry the list PRZEDMIOTY (certificates and grade
// sheets).
bool HasSubjects(std::string_view templateKey);
// The subjects of a certificate's subject list as the list PRZEDMIOTY of
// the person's record, with the person's grades of the grade list when one
// is given, else of the period (0: his latest grade list). Without a
// subject list (0) the subjects graded on that row of his.
void AddSubjects(Context& ctx, std::int64_t subjectList, std::int64_t client, std::int64_t period,
                 Record& record, std::int64_t gradeList = 0);

// The value run of a POLA element (POLE NAZWA WARTOSC) as fields.
void AddValues(const Request& values, Record& record);

// The record a template of that key is filled from for the element: the
// common fields, the element's fields (refused with kMsgNotFound when the
// element does not exist), and the values. subjectList adds PRZEDMIOTY.
Record RecordFor(Context& ctx, std::string_view templateKey, std::int64_t element, const Request& values,
                 std::int64_t subjectList = 0);

// Fills a template text of a stored FORMAT (1 HTML, 4 form, 5 text) with
// the record; a form's result is checked to be well-formed XML.
std::string FillText(Context& ctx, std::string_view text, int format, const Record& record,
                     std::string_view section = {});

// The system's own printout of a kind (the KP and KW vouchers, envelopes,
// certificates, the welcome page) filled with the record: the stored
// template of the kind, else its shipped default. The template's FORMAT is
// put in format when given.
std::string FillSystemTemplate(Context& ctx, std::string_view key, const Record& record,
                               int* format = nullptr);

// One field a template of a kind can name, for the template editor: the
// name, a description for the author and the text the editor inserts.
struct FieldHelp
{
    std::string name;
    std::string description;
    std::string insert;
};
// The fields and lists of the record a template of that key is filled
// from, the common fields first.
std::vector<FieldHelp> FieldsOfKind(std::string_view templateKey);

} // namespace tpl

} // namespace szk::engine
