#include "core/SioProfessions.h"

#include <iterator>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The names by id (1 to 350), as the state system numbers them; the
// no-break spaces are part of the names.
const wchar_t* const kNames[] = {
    L"Korektor i stroiciel instrumentów muzycznych",                            // 1
    L"Technik analityk",                                                        // 2
    L"Technik budownictwa",                                                     // 3
    L"Technik budownictwa okrętowego",                                          // 4
    L"Technik dróg i mostów kolejowych",                                        // 5
    L"Technik elektronik",                                                      // 6
    L"Technik elektryk",                                                        // 7
    L"Technik garbarz",                                                         // 8
    L"Technik geodeta",                                                         // 9
    L"Technik geofizyk",                                                        // 10
    L"Technik geolog",                                                          // 11
    L"Technik górnictwa odkrywkowego",                                          // 12
    L"Technik górnictwa otworowego",                                            // 13
    L"Technik górnictwa podziemnego",                                           // 14
    L"Technik hutnik",                                                          // 15
    L"Technik hydrolog",                                                        // 16
    L"Technik instrumentów muzycznych",                                         // 17
    L"Technik inżynierii\u00A0środowiska i\u00A0melioracji",                    // 18
    L"Technik mechanik",                                                        // 19
    L"Technik mechanizacji rolnictwa",                                          // 20
    L"Technik meteorolog",                                                      // 21
    L"Technik ochrony\u00A0środowiska",                                         // 22
    L"Technik obuwnik",                                                         // 23
    L"Technik odlewnik",                                                        // 24
    L"Technik papiernictwa",                                                    // 25
    L"Technik poligraf",                                                        // 26
    L"Technik technologii ceramicznej",                                         // 27
    L"Technik technologii chemicznej",                                          // 28
    L"Technik technologii drewna",                                              // 29
    L"Technik technologii szkła",                                               // 30
    L"Technik technologii odzieży",                                             // 31
    L"Technik technologii wyrobów skórzanych",                                  // 32
    L"Technik telekomunikacji",                                                 // 33
    L"Technik transportu kolejowego",                                           // 34
    L"Technik urządzeń\u00A0sanitarnych",                                       // 35
    L"Technik wiertnik",                                                        // 36
    L"Technik włókiennik",                                                      // 37
    L"Technik włókienniczych wyrobów dekoracyjnych",                            // 38
    L"Technik drogownictwa",                                                    // 39
    L"Technik automatyk sterowania ruchem kolejowym",                           // 40
    L"Technik elektroenergetyk transportu szynowego",                           // 41
    L"Technik budownictwa wodnego",                                             // 42
    L"Technik mechatronik",                                                     // 43
    L"Technik informatyk",                                                      // 44
    L"Technik teleinformatyk",                                                  // 45
    L"Fototechnik",                                                             // 46
    L"Technik urządzeń\u00A0audiowizualnych",                                   // 47
    L"Fotograf",                                                                // 48
    L"Asystent operatora dźwięku",                                              // 49
    L"Technik organizacji produkcji filmowej i\u00A0telewizyjnej",              // 50
    L"Technik nawigator morski",                                                // 51
    L"Technik\u00A0żeglugi\u00A0śródlądowej",                                   // 52
    L"Technik mechanik okrętowy",                                               // 53
    L"Technik rybołówstwa morskiego",                                           // 54
    L"Technik mechanik lotniczy",                                               // 55
    L"Technik awionik",                                                         // 56
    L"Technik bezpieczeństwa i higieny pracy",                                  // 57
    L"Technik pożarnictwa",                                                     // 58
    L"Technik hodowca koni",                                                    // 59
    L"Technik leśnik",                                                          // 60
    L"Technik ogrodnik",                                                        // 61
    L"Technik pszczelarz",                                                      // 62
    L"Technik rolnik",                                                          // 63
    L"Technik rybactwa\u00A0śródlądowego",                                      // 64
    L"Technik architektury krajobrazu",                                         // 65
    L"Technik technologii\u00A0żywności",                                       // 66
    L"Technik\u00A0żywienia i gospodarstwa domowego",                           // 67
    L"Dietetyk",                                                                // 68
    L"Asystentka stomatologiczna",                                              // 69
    L"Higienistka stomatologiczna",                                             // 70
    L"Ortoptystka",                                                             // 71
    L"Ratownik medyczny",                                                       // 72
    L"Technik dentystyczny",                                                    // 73
    L"Technik farmaceutyczny",                                                  // 74
    L"Technik masażysta",                                                       // 75
    L"Technik ortopeda",                                                        // 76
    L"Technik weterynarii",                                                     // 77
    L"Terapeuta zajęciowy",                                                     // 78
    L"Technik optyk",                                                           // 79
    L"Protetyk słuchu",                                                         // 80
    L"Technik elektroniki medycznej",                                           // 81
    L"Technik elektroradiolog",                                                 // 82
    L"Technik agrobiznesu",                                                     // 83
    L"Technik ekonomista",                                                      // 84
    L"Technik handlowiec",                                                      // 85
    L"Technik hotelarstwa",                                                     // 86
    L"Technik obsługi turystycznej",                                            // 87
    L"Technik organizacji usług gastronomicznych",                              // 88
    L"Technik organizacji reklamy\u00A0",                                       // 89
    L"Technik spedytor",                                                        // 90
    L"Technik eksploatacji portów i terminali",                                 // 91
    L"Technik logistyk",                                                        // 92
    L"Technik administracji\u00A0",                                             // 93
    L"Pracownik socjalny",                                                      // 94
    L"Asystent osoby niepełnosprawnej",                                         // 95
    L"Opiekunka\u00A0środowiskowa",                                             // 96
    L"Opiekun w domu pomocy społecznej",                                        // 97
    L"Aktor cyrkowy",                                                           // 98
    L"Aktor scen muzycznych",                                                   // 99
    L"Animator kultury \u00A0",                                                 // 100
    L"Muzyk\u00A0",                                                             // 101
    L"Plastyk",                                                                 // 102
    L"Tancerz",                                                                 // 103
    L"Bibliotekarz",                                                            // 104
    L"Technik archiwista",                                                      // 105
    L"Technik informacji naukowej",                                             // 106
    L"Technik rachunkowości",                                                   // 107
    L"Technik prac biurowych",                                                  // 108
    L"Technik usług pocztowych i\u00A0telekomunikacyjnych",                     // 109
    L"Kelner",                                                                  // 110
    L"Kucharz",                                                                 // 111
    L"Kucharz małej gastronomii",                                               // 112
    L"Opiekunka dziecięca",                                                     // 113
    L"Fryzjer",                                                                 // 114
    L"Technik usług fryzjerskich",                                              // 115
    L"Technik usług kosmetycznych",                                             // 116
    L"Technik ochrony fizycznej osób i\u00A0mienia",                            // 117
    L"Sprzedawca",                                                              // 118
    L"Technik księgarstwa",                                                     // 119
    L"Pszczelarz",                                                              // 120
    L"Rolnik",                                                                  // 121
    L"Ogrodnik\u00A0",                                                          // 122
    L"Rybak\u00A0śródlądowy\u00A0",                                             // 123
    L"Górnik eksploatacji podziemnej",                                          // 124
    L"Górnik odkrywkowej eksploatacji złóż",                                    // 125
    L"Kamieniarz",                                                              // 126
    L"Betoniarz-zbrojarz",                                                      // 127
    L"Cieśla",                                                                  // 128
    L"Monter budownictwa wodnego",                                              // 129
    L"Monter konstrukcji budowlanych",                                          // 130
    L"Monter nawierzchni kolejowej",                                            // 131
    L"Murarz",                                                                  // 132
    L"Renowator zabytków architektury",                                         // 133
    L"Zdun",                                                                    // 134
    L"Dekarz",                                                                  // 135
    L"Monter instalacji i\u00A0urządzeń\u00A0sanitarnych",                      // 136
    L"Monter sieci komunalnych",                                                // 137
    L"Monter systemów rurociągowych",                                           // 138
    L"Posadzkarz",                                                              // 139
    L"Monter instalacji gazowych",                                              // 140
    L"Monter izolacji budowlanych",                                             // 141
    L"Malarz-tapeciarz",                                                        // 142
    L"Kominiarz",                                                               // 143
    L"Lakiernik",                                                               // 144
    L"Blacharz",                                                                // 145
    L"Monter kadłubów okrętowych",                                              // 146
    L"Blacharz samochodowy",                                                    // 147
    L"Modelarz odlewniczy",                                                     // 148
    L"Operator obrabiarek skrawających",                                        // 149
    L"Ślusarz",                                                                 // 150
    L"Kowal",                                                                   // 151
    L"Mechanik-monter maszyn i urządzeń",                                       // 152
    L"Mechanik-operator pojazdów i maszyn rolniczych",                          // 153
    L"Mechanik pojazdów samochodowych",                                         // 154
    L"Monter-instalator urządzeń\u00A0technicznych w budownictwie wiejskim",    // 155
    L"Elektryk",                                                                // 156
    L"Elektromechanik pojazdów samochodowych",                                  // 157
    L"Elektromechanik",                                                         // 158
    L"Monter-elektronik",                                                       // 159
    L"Monter sieci i urządzeń\u00A0telekomunikacyjnych\u00A0",                  // 160
    L"Monter mechatronik",                                                      // 161
    L"Mechanik automatyki przemysłowej i\u00A0urządzeń\u00A0precyzyjnych",      // 162
    L"Monter instrumentów muzycznych",                                          // 163
    L"Mechanik precyzyjny",                                                     // 164
    L"Optyk-mechanik",                                                          // 165
    L"Zegarmistrz",                                                             // 166
    L"Złotnik-jubiler",                                                         // 167
    L"Introligator",                                                            // 168
    L"Cukiernik",                                                               // 169
    L"Piekarz",                                                                 // 170
    L"Rzeźnik-wędliniarz",                                                      // 171
    L"Stolarz",                                                                 // 172
    L"Koszykarz-plecionkarz\u00A0\u00A0\u00A0\u00A0 \u00A0",                    // 173
    L"Krawiec",                                                                 // 174
    L"Kuśnierz",                                                                // 175
    L"Tapicer",                                                                 // 176
    L"Rękodzielnik wyrobów włókienniczych",                                     // 177
    L"Kaletnik",                                                                // 178
    L"Obuwnik",                                                                 // 179
    L"Garbarz skór",                                                            // 180
    L"Górnik eksploatacji otworowej",                                           // 181
    L"Operator maszyn i urządzeń\u00A0do obróbki plastycznej",                  // 182
    L"Operator maszyn i urządzeń\u00A0metalurgicznych",                         // 183
    L"Operator maszyn i urządzeń\u00A0odlewniczych",                            // 184
    L"Operator urządzeń\u00A0przemysłu ceramicznego",                           // 185
    L"Operator urządzeń\u00A0przemysłu szklarskiego",                           // 186
    L"Operator urządzeń\u00A0przemysłu chemicznego",                            // 187
    L"Drukarz",                                                                 // 188
    L"Operator maszyn w przemyśle włókienniczym\u00A0",                         // 189
    L"Operator maszyn i urządzeń\u00A0przemysłu spożywczego",                   // 190
    L"Mechanik maszyn i\u00A0urządzeń\u00A0drogowych",                          // 191
    L"Operator maszyn leśnych\u00A0\u00A0",                                     // 192
    L"Pracownik pomocniczy obsługi hotelowej",                                  // 193
    L"chemiczne badanie\u00A0środowiska",                                       // 194
    L"ekonomiczno-administracyjny",                                             // 195
    L"elektroniczny",                                                           // 196
    L"elektrotechniczny",                                                       // 197
    L"kreowanie ubiorów",                                                       // 198
    L"kształtowanie\u00A0środowiska",                                           // 199
    L"leśnictwo i technologia drewna",                                          // 200
    L"mechaniczne techniki wytwarzania",                                        // 201
    L"mechatroniczny",                                                          // 202
    L"rolniczo-spożywczy",                                                      // 203
    L"socjalny",                                                                // 204
    L"transportowo-spedycyjny",                                                 // 205
    L"usługowo-gospodarczy",                                                    // 206
    L"zarządzanie informacją",                                                  // 207
    L"język angielski",                                                         // 208
    L"język francuski",                                                         // 209
    L"język hiszpański",                                                        // 210
    L"język niemiecki",                                                         // 211
    L"język włoski",                                                            // 212
    L"język rosyjski z językiem angielskim",                                    // 213
    L"pedagogika opiekuńczo-wychowawcza",                                       // 214
    L"pedagogika opiekuńczo-wychowawcza z terapią pedagogiczną",                // 215
    L"pedagogika resocjalizacyjna",                                             // 216
    L"resocjalizacja z wychowaniem fizycznym",                                  // 217
    L"pedagogika resocjalizacyjna z elementami profilaktyki",                   // 218
    L"pedagogika rewalidacyjna w zakresie oligofrenopedagogiki",                // 219
    L"pedagogika rewalidacyjna w zakresie pedagogiki terapeutycznej",           // 220
    L"pedagogika specjalna",                                                    // 221
    L"pedagogika specjalna - oligofrenopedagogika",                             // 222
    L"pedagogika specjalna - rewalidacyjna",                                    // 223
    L"pedagogika specjalna z edukacją informatyczną",                           // 224
    L"pedagogika społeczna",                                                    // 225
    L"pedagogika terapeutyczna i integracyjna",                                 // 226
    L"pedagogika wczesnoszkolna",                                               // 227
    L"pedagogika wczesnoszkolna i integracyjna",                                // 228
    L"pedagogika wieku dziecięcego",                                            // 229
    L"pedagogika z wychowaniem fizycznym i zdrowotnym",                         // 230
    L"wychowanie przedszkolne",                                                 // 231
    L"nauczanie początkowe z muzyką",                                           // 232
    L"nauczanie początkowe, kształcenie zintegrowane",                          // 233
    L"nauczanie początkowe z wychowaniem przedszkolnym",                        // 234
    L"nauczanie początkowe z rozszerzonym programem języka angielskiego",       // 235
    L"edukacja wczesnoszkolna z muzyką",                                        // 236
    L"edukacja wczesnoszkolna z plastyką",                                      // 237
    L"edukacja wczesna i przedszkolna",                                         // 238
    L"edukacja wczesna i technika",                                             // 239
    L"edukacja wczesna i przyroda",                                             // 240
    L"edukacja wczesna i sztuka",                                               // 241
    L"sztuka, edukacja artystyczna",                                            // 242
    L"matematyka",                                                              // 243
    L"matematyka z informatyką",                                                // 244
    L"informatyka",                                                             // 245
    L"język polski",                                                            // 246
    L"język polski z historią",                                                 // 247
    L"język polski z muzyką",                                                   // 248
    L"język polski z plastyką",                                                 // 249
    L"wychowanie fizyczne",                                                     // 250
    L"wychowanie fizyczne z informatyką",                                       // 251
    L"wychowanie fizyczne i zdrowotne",                                         // 252
    L"inna",                                                                    // 253
    L"Kształtowanie środowiska",                                                // 254
    L"Mechaniczny",                                                             // 255
    L"Elektryczno-energetyczny",                                                // 256
    L"Elektroniczny",                                                           // 257
    L"Leśnictwo i technologia drewna",                                          // 258
    L"Transportowy",                                                            // 259
    L"Chemiczny",                                                               // 260
    L"Usługowo-gospodarczy",                                                    // 261
    L"Rolniczo-spożywczy",                                                      // 262
    L"Tekstylny",                                                               // 263
    L"Ekonomiczno-administracyjny",                                             // 264
    L"Społeczno-socjalny",                                                      // 265
    L"Rzemiosło artystyczne i użytkowe w metalu",                               // 266
    L"Instruktor higieny",                                                      // 267
    L"Pielęgniarka",                                                            // 268
    L"Położna",                                                                 // 269
    L"Technik analityki medycznej",                                             // 270
    L"Technik fizjoterapii",                                                    // 271
    L"Technik architekt",                                                       // 272
    L"Technolog robót wykończeniowych w budownictwie",                          // 273
    L"Eksperymentalny",                                                         // 274
    L"Inny",                                                                    // 275
    L"Technik cyfrowych procesów graficznych",                                  // 276
    L"Technik pojazdów samochodowych",                                          // 277
    L"Technik dźwięku",                                                         // 278
    L"Technik realizacji dźwięku",                                              // 279
    L"Technik przetwórstwa mleczarskiego",                                      // 280
    L"Technik turystyki wiejskiej",                                             // 281
    L"Technik transportu drogowego",                                            // 282
    L"Florysta",                                                                // 283
    L"Technik usług pocztowych i finansowych",                                  // 284
    L"Opiekun medyczny",                                                        // 285
    L"Technik przeróbki kopalin stałych",                                       // 286
    L"Opiekun osoby starszej",                                                  // 287
    L"Technik sztukatorstwa i kamieniarstwa artystycznego",                     // 288
    L"Monter izolacji przemysłowych",                                           // 289
    L"Blacharz izolacji przemysłowych",                                         // 290
    L"Wiertacz odwiertów eksploatacyjnych i geofizycznych",                     // 291
    L"język rosyjski z rozszerzonym programem języka angielskiego",             // 292
    L"język polski z bibliotekoznawstwem",                                      // 293
    L"język polski z terapią pedagogiczną",                                     // 294
    L"pedagogika wczesnoszkolna z oligofrenopedagogiką",                        // 295
    L"pedagogika wczesnoszkolna z przedszkolną",                                // 296
    L"wychowanie fizyczne z gimnastyką korekcyjną",                             // 297
    L"język polski z informacją naukową i bibliotekoznawstwem",                 // 298
    L"nauczanie poczatkowe i wychowanie przedszkolne",                          // 299
    L"pedagogika wczesnoszkolna i przedszkolna",                                // 300
    L"nauczanie początkowe z plastyką",                                         // 301
    L"edukacja zintegrowana i przedszkolna",                                    // 302
    L"pedagogika opiekuńczo-wychowawcza i resocjalizacja",                      // 303
    L"pedagogika niepełnosprawnych intelektualnie i terapia pedagogiczna",      // 304
    L"pedagogika terapeutyczna i wychowanie przedszkolne",                      // 305
    L"nauczanie początkowe",                                                    // 306
    L"edukacja artystyczna - plastyka",                                         // 307
    L"edukacja plastyczna i zintegrowana edukacja wczesnoszkolna",              // 308
    L"edukacja artystyczna – muzyka",                                           // 309
    L"edukacja muzyczna i edukacja przedszkolna",                               // 310
    L"pedagogika opiekuńcza i pedagogika resocjalizacyjna",                     // 311
    L"resocjalizacja",                                                          // 312
    L"język polski z kształceniem zintegrowanym",                               // 313
    L"pedagogika rewalidacyjna",                                                // 314
    L"pedagogika niepełnosprawnych intelektualnie z pedagogiką wczesnoszkolną", // 315
    L"pedagogika resocjalizacyjna",                                             // 316
    L"pedagogika resocjalizacyjna z przygotowaniem do życia w rodzinie",        // 317
    L"pedagogika społeczna z przygotowaniem do życia w rodzinie",               // 318
    L"pedagogika resocjalizacyjna i pedagogika opiekuńcza",                     // 319
    L"wychowanie przedszkolne z muzyką",                                        // 320
    L"zintegrowana edukacja wczesnoszkolna i przedszkolna",                     // 321
    L"edukacja przedszkolna i zintegrowana edukacja wczesnoszkolna",            // 322
    L"pedagogika specjalna z informatyką w kształceniu specjalnym",             // 323
    L"pedagogika wieku dziecięcego i muzyka",                                   // 324
    L"pedagogika wieku dziecięcego i plastyka",                                 // 325
    L"pedagogika wieku dziecięcego i przyroda",                                 // 326
    L"pedagogika wieku dziecięcego i informatyka",                              // 327
    L"pedagogika specjalna oligofrenopedagogika i kształcenie zintegrowane",    // 328
    L"pedagogika resocjalizacyjna i wychowanie fizyczne",                       // 329
    L"edukacja wczesnoszkolna i przedszkolna",                                  // 330
    L"Technik energetyk",                                                       // 331
    L"Technik gazownictwa",                                                     // 332
    L"Technik urządzeń i systemów energetyki odnawialnej",                      // 333
    L"Technik tyfloinformatyk",                                                 // 334
    L"Operator maszyn i urządzeń do przetwórstwa tworzyw sztucznych",           // 335
    L"Technik żywienia i usług gastronomicznych",                               // 336
    L"Technik renowacji elementów architektury",                                // 337
    L"Monter sieci, instalacji i urządzeń sanitarnych",                         // 338
    L"Monter zabudowy i robót wykończeniowych w budownictwie",                  // 339
    L"Stroiciel fortepianów i pianin",                                          // 340
    L"Technik budowy fortepianów i pianin",                                     // 341
    L"Asystent kierownika produkcji filmowej/telewizyjnej",                     // 342
    L"Technik realizacji nagrań i nagłośnień",                                  // 343
    L"Technik sterylizacji medycznej",                                          // 344
    L"Technik elektroniki i informatyki medycznej",                             // 345
    L"Technik procesów drukowania",                                             // 346
    L"Technik procesów introligatorskich",                                      // 347
    L"Wiertacz",                                                                // 348
    L"Murarz-tynkarz",                                                          // 349
    L"Wędliniarz",                                                              // 350
};
} // namespace SZK_LOCAL
} // namespace

wxString SioProfessionName(long id)
{
    if (id < 1 || id > kSioProfessionCount)
        return wxString();
    return SZK_LOCAL::kNames[id - 1];
}

void FillSioProfessionList(wxArrayString& list)
{
    static_assert(std::size(SZK_LOCAL::kNames) == kSioProfessionCount);
    list.Clear();
    list.Add(wxString());
    for (const wchar_t* name : SZK_LOCAL::kNames)
        list.Add(name);
}
} // namespace szk
