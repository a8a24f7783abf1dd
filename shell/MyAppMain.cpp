#include "shell/MyApp.h"

wxIMPLEMENT_APP(szk::MyApp);
