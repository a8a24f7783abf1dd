/*
 * Starts the shared person import of TFOsobaImport with a fixed text and flag for teachers.
 */
#include "people/TFNauczycielImport.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const PersonImportKind TeacherImport = {L"Import nauczycieli", false};
} // namespace SZK_LOCAL
} // namespace

TFNauczycielImport::TFNauczycielImport(wxWindow* parent) : TFOsobaImport(parent, SZK_LOCAL::TeacherImport) {}
} // namespace szk
