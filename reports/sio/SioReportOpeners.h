// The SIO reports of the side tree: of the school ("Zestawienia") and of the
// group whose branch is shown ("SIO"). Each opens a page of its own that
// keeps the report's data for the SIO file.
#pragma once

namespace szk
{
class MainWindowHost;

void ShowSioPupilsReport(MainWindowHost& host);
void ShowGroupSioPupilsReport(MainWindowHost& host);
void ShowSioTeachersReport(MainWindowHost& host);
void ShowGroupSioTeachersReport(MainWindowHost& host);
} // namespace szk
