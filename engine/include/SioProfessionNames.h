// The vocational professions and specialities of the state education
// information system (SIO), numbered 1 to 350 (UTF-8; the no-break spaces
// are part of the names). Read by the engine and by the client.
#pragma once

#include <cstddef>

namespace szk::wire
{

// Sizes the table below and bounds its ids: 1 reads index 0 and 350 reads index 349, while an id
// of 0 would wrap to a huge unsigned index, so check the range before subtracting. A name added
// without raising this count fails to compile; a count raised without a name leaves a null pointer
// at the end. Position is the id, so an insertion or reordering renumbers the entries after it.
// Names are not unique keys: "pedagogika resocjalizacyjna" stands at both 216 and 316, and 196 and
// 257 differ only in case.
inline constexpr std::size_t kSioProfessionCount = 350;

// The name of id n at n - 1.
inline constexpr const char* kSioProfessionNames[kSioProfessionCount] = {
    "Korektor i stroiciel instrumentów muzycznych",                            // 1
    "Technik analityk",                                                        // 2
    "Technik budownictwa",                                                     // 3
    "Technik budownictwa okrętowego",                                          // 4
    "Technik dróg i mostów kolejowych",                                        // 5
    "Technik elektronik",                                                      // 6
    "Technik elektryk",                                                        // 7
    "Technik garbarz",                                                         // 8
    "Technik geodeta",                                                         // 9
    "Technik geofizyk",                                                        // 10
    "Technik geolog",                                                          // 11
    "Technik górnictwa odkrywkowego",                                          // 12
    "Technik górnictwa otworowego",                                            // 13
    "Technik górnictwa podziemnego",                                           // 14
    "Technik hutnik",                                                          // 15
    "Technik hydrolog",                                                        // 16
    "Technik instrumentów muzycznych",                                         // 17
    "Technik inżynierii\u00A0środowiska i\u00A0melioracji",                    // 18
    "Technik mechanik",                                                        // 19
    "Technik mechanizacji rolnictwa",                                          // 20
    "Technik meteorolog",                                                      // 21
    "Technik ochrony\u00A0środowiska",                                         // 22
    "Technik obuwnik",                                                         // 23
    "Technik odlewnik",                                                        // 24
    "Technik papiernictwa",                                                    // 25
    "Technik poligraf",                                                        // 26
    "Technik technologii ceramicznej",                                         // 27
    "Technik technologii chemicznej",                                          // 28
    "Technik technologii drewna",                                              // 29
    "Technik technologii szkła",                                               // 30
    "Technik technologii odzieży",                                             // 31
    "Technik technologii wyrobów skórzanych",                                  // 32
    "Technik telekomunikacji",                                                 // 33
    "Technik transportu kolejowego",                                           // 34
    "Technik urządzeń\u00A0sanitarnych",                                       // 35
    "Technik wiertnik",                                                        // 36
    "Technik włókiennik",                                                      // 37
    "Technik włókienniczych wyrobów dekoracyjnych",                            // 38
    "Technik drogownictwa",                                                    // 39
    "Technik automatyk sterowania ruchem kolejowym",                           // 40
    "Technik elektroenergetyk transportu szynowego",                           // 41
    "Technik budownictwa wodnego",                                             // 42
    "Technik mechatronik",                                                     // 43
    "Technik informatyk",                                                      // 44
    "Technik teleinformatyk",                                                  // 45
    "Fototechnik",                                                             // 46
    "Technik urządzeń\u00A0audiowizualnych",                                   // 47
    "Fotograf",                                                                // 48
    "Asystent operatora dźwięku",                                              // 49
    "Technik organizacji produkcji filmowej i\u00A0telewizyjnej",              // 50
    "Technik nawigator morski",                                                // 51
    "Technik\u00A0żeglugi\u00A0śródlądowej",                                   // 52
    "Technik mechanik okrętowy",                                               // 53
    "Technik rybołówstwa morskiego",                                           // 54
    "Technik mechanik lotniczy",                                               // 55
    "Technik awionik",                                                         // 56
    "Technik bezpieczeństwa i higieny pracy",                                  // 57
    "Technik pożarnictwa",                                                     // 58
    "Technik hodowca koni",                                                    // 59
    "Technik leśnik",                                                          // 60
    "Technik ogrodnik",                                                        // 61
    "Technik pszczelarz",                                                      // 62
    "Technik rolnik",                                                          // 63
    "Technik rybactwa\u00A0śródlądowego",                                      // 64
    "Technik architektury krajobrazu",                                         // 65
    "Technik technologii\u00A0żywności",                                       // 66
    "Technik\u00A0żywienia i gospodarstwa domowego",                           // 67
    "Dietetyk",                                                                // 68
    "Asystentka stomatologiczna",                                              // 69
    "Higienistka stomatologiczna",                                             // 70
    "Ortoptystka",                                                             // 71
    "Ratownik medyczny",                                                       // 72
    "Technik dentystyczny",                                                    // 73
    "Technik farmaceutyczny",                                                  // 74
    "Technik masażysta",                                                       // 75
    "Technik ortopeda",                                                        // 76
    "Technik weterynarii",                                                     // 77
    "Terapeuta zajęciowy",                                                     // 78
    "Technik optyk",                                                           // 79
    "Protetyk słuchu",                                                         // 80
    "Technik elektroniki medycznej",                                           // 81
    "Technik elektroradiolog",                                                 // 82
    "Technik agrobiznesu",                                                     // 83
    "Technik ekonomista",                                                      // 84
    "Technik handlowiec",                                                      // 85
    "Technik hotelarstwa",                                                     // 86
    "Technik obsługi turystycznej",                                            // 87
    "Technik organizacji usług gastronomicznych",                              // 88
    "Technik organizacji reklamy\u00A0",                                       // 89
    "Technik spedytor",                                                        // 90
    "Technik eksploatacji portów i terminali",                                 // 91
    "Technik logistyk",                                                        // 92
    "Technik administracji\u00A0",                                             // 93
    "Pracownik socjalny",                                                      // 94
    "Asystent osoby niepełnosprawnej",                                         // 95
    "Opiekunka\u00A0środowiskowa",                                             // 96
    "Opiekun w domu pomocy społecznej",                                        // 97
    "Aktor cyrkowy",                                                           // 98
    "Aktor scen muzycznych",                                                   // 99
    "Animator kultury \u00A0",                                                 // 100
    "Muzyk\u00A0",                                                             // 101
    "Plastyk",                                                                 // 102
    "Tancerz",                                                                 // 103
    "Bibliotekarz",                                                            // 104
    "Technik archiwista",                                                      // 105
    "Technik informacji naukowej",                                             // 106
    "Technik rachunkowości",                                                   // 107
    "Technik prac biurowych",                                                  // 108
    "Technik usług pocztowych i\u00A0telekomunikacyjnych",                     // 109
    "Kelner",                                                                  // 110
    "Kucharz",                                                                 // 111
    "Kucharz małej gastronomii",                                               // 112
    "Opiekunka dziecięca",                                                     // 113
    "Fryzjer",                                                                 // 114
    "Technik usług fryzjerskich",                                              // 115
    "Technik usług kosmetycznych",                                             // 116
    "Technik ochrony fizycznej osób i\u00A0mienia",                            // 117
    "Sprzedawca",                                                              // 118
    "Technik księgarstwa",                                                     // 119
    "Pszczelarz",                                                              // 120
    "Rolnik",                                                                  // 121
    "Ogrodnik\u00A0",                                                          // 122
    "Rybak\u00A0śródlądowy\u00A0",                                             // 123
    "Górnik eksploatacji podziemnej",                                          // 124
    "Górnik odkrywkowej eksploatacji złóż",                                    // 125
    "Kamieniarz",                                                              // 126
    "Betoniarz-zbrojarz",                                                      // 127
    "Cieśla",                                                                  // 128
    "Monter budownictwa wodnego",                                              // 129
    "Monter konstrukcji budowlanych",                                          // 130
    "Monter nawierzchni kolejowej",                                            // 131
    "Murarz",                                                                  // 132
    "Renowator zabytków architektury",                                         // 133
    "Zdun",                                                                    // 134
    "Dekarz",                                                                  // 135
    "Monter instalacji i\u00A0urządzeń\u00A0sanitarnych",                      // 136
    "Monter sieci komunalnych",                                                // 137
    "Monter systemów rurociągowych",                                           // 138
    "Posadzkarz",                                                              // 139
    "Monter instalacji gazowych",                                              // 140
    "Monter izolacji budowlanych",                                             // 141
    "Malarz-tapeciarz",                                                        // 142
    "Kominiarz",                                                               // 143
    "Lakiernik",                                                               // 144
    "Blacharz",                                                                // 145
    "Monter kadłubów okrętowych",                                              // 146
    "Blacharz samochodowy",                                                    // 147
    "Modelarz odlewniczy",                                                     // 148
    "Operator obrabiarek skrawających",                                        // 149
    "Ślusarz",                                                                 // 150
    "Kowal",                                                                   // 151
    "Mechanik-monter maszyn i urządzeń",                                       // 152
    "Mechanik-operator pojazdów i maszyn rolniczych",                          // 153
    "Mechanik pojazdów samochodowych",                                         // 154
    "Monter-instalator urządzeń\u00A0technicznych w budownictwie wiejskim",    // 155
    "Elektryk",                                                                // 156
    "Elektromechanik pojazdów samochodowych",                                  // 157
    "Elektromechanik",                                                         // 158
    "Monter-elektronik",                                                       // 159
    "Monter sieci i urządzeń\u00A0telekomunikacyjnych\u00A0",                  // 160
    "Monter mechatronik",                                                      // 161
    "Mechanik automatyki przemysłowej i\u00A0urządzeń\u00A0precyzyjnych",      // 162
    "Monter instrumentów muzycznych",                                          // 163
    "Mechanik precyzyjny",                                                     // 164
    "Optyk-mechanik",                                                          // 165
    "Zegarmistrz",                                                             // 166
    "Złotnik-jubiler",                                                         // 167
    "Introligator",                                                            // 168
    "Cukiernik",                                                               // 169
    "Piekarz",                                                                 // 170
    "Rzeźnik-wędliniarz",                                                      // 171
    "Stolarz",                                                                 // 172
    "Koszykarz-plecionkarz\u00A0\u00A0\u00A0\u00A0 \u00A0",                    // 173
    "Krawiec",                                                                 // 174
    "Kuśnierz",                                                                // 175
    "Tapicer",                                                                 // 176
    "Rękodzielnik wyrobów włókienniczych",                                     // 177
    "Kaletnik",                                                                // 178
    "Obuwnik",                                                                 // 179
    "Garbarz skór",                                                            // 180
    "Górnik eksploatacji otworowej",                                           // 181
    "Operator maszyn i urządzeń\u00A0do obróbki plastycznej",                  // 182
    "Operator maszyn i urządzeń\u00A0metalurgicznych",                         // 183
    "Operator maszyn i urządzeń\u00A0odlewniczych",                            // 184
    "Operator urządzeń\u00A0przemysłu ceramicznego",                           // 185
    "Operator urządzeń\u00A0przemysłu szklarskiego",                           // 186
    "Operator urządzeń\u00A0przemysłu chemicznego",                            // 187
    "Drukarz",                                                                 // 188
    "Operator maszyn w przemyśle włókienniczym\u00A0",                         // 189
    "Operator maszyn i urządzeń\u00A0przemysłu spożywczego",                   // 190
    "Mechanik maszyn i\u00A0urządzeń\u00A0drogowych",                          // 191
    "Operator maszyn leśnych\u00A0\u00A0",                                     // 192
    "Pracownik pomocniczy obsługi hotelowej",                                  // 193
    "chemiczne badanie\u00A0środowiska",                                       // 194
    "ekonomiczno-administracyjny",                                             // 195
    "elektroniczny",                                                           // 196
    "elektrotechniczny",                                                       // 197
    "kreowanie ubiorów",                                                       // 198
    "kształtowanie\u00A0środowiska",                                           // 199
    "leśnictwo i technologia drewna",                                          // 200
    "mechaniczne techniki wytwarzania",                                        // 201
    "mechatroniczny",                                                          // 202
    "rolniczo-spożywczy",                                                      // 203
    "socjalny",                                                                // 204
    "transportowo-spedycyjny",                                                 // 205
    "usługowo-gospodarczy",                                                    // 206
    "zarządzanie informacją",                                                  // 207
    "język angielski",                                                         // 208
    "język francuski",                                                         // 209
    "język hiszpański",                                                        // 210
    "język niemiecki",                                                         // 211
    "język włoski",                                                            // 212
    "język rosyjski z językiem angielskim",                                    // 213
    "pedagogika opiekuńczo-wychowawcza",                                       // 214
    "pedagogika opiekuńczo-wychowawcza z terapią pedagogiczną",                // 215
    "pedagogika resocjalizacyjna",                                             // 216
    "resocjalizacja z wychowaniem fizycznym",                                  // 217
    "pedagogika resocjalizacyjna z elementami profilaktyki",                   // 218
    "pedagogika rewalidacyjna w zakresie oligofrenopedagogiki",                // 219
    "pedagogika rewalidacyjna w zakresie pedagogiki terapeutycznej",           // 220
    "pedagogika specjalna",                                                    // 221
    "pedagogika specjalna - oligofrenopedagogika",                             // 222
    "pedagogika specjalna - rewalidacyjna",                                    // 223
    "pedagogika specjalna z edukacją informatyczną",                           // 224
    "pedagogika społeczna",                                                    // 225
    "pedagogika terapeutyczna i integracyjna",                                 // 226
    "pedagogika wczesnoszkolna",                                               // 227
    "pedagogika wczesnoszkolna i integracyjna",                                // 228
    "pedagogika wieku dziecięcego",                                            // 229
    "pedagogika z wychowaniem fizycznym i zdrowotnym",                         // 230
    "wychowanie przedszkolne",                                                 // 231
    "nauczanie początkowe z muzyką",                                           // 232
    "nauczanie początkowe, kształcenie zintegrowane",                          // 233
    "nauczanie początkowe z wychowaniem przedszkolnym",                        // 234
    "nauczanie początkowe z rozszerzonym programem języka angielskiego",       // 235
    "edukacja wczesnoszkolna z muzyką",                                        // 236
    "edukacja wczesnoszkolna z plastyką",                                      // 237
    "edukacja wczesna i przedszkolna",                                         // 238
    "edukacja wczesna i technika",                                             // 239
    "edukacja wczesna i przyroda",                                             // 240
    "edukacja wczesna i sztuka",                                               // 241
    "sztuka, edukacja artystyczna",                                            // 242
    "matematyka",                                                              // 243
    "matematyka z informatyką",                                                // 244
    "informatyka",                                                             // 245
    "język polski",                                                            // 246
    "język polski z historią",                                                 // 247
    "język polski z muzyką",                                                   // 248
    "język polski z plastyką",                                                 // 249
    "wychowanie fizyczne",                                                     // 250
    "wychowanie fizyczne z informatyką",                                       // 251
    "wychowanie fizyczne i zdrowotne",                                         // 252
    "inna",                                                                    // 253
    "Kształtowanie środowiska",                                                // 254
    "Mechaniczny",                                                             // 255
    "Elektryczno-energetyczny",                                                // 256
    "Elektroniczny",                                                           // 257
    "Leśnictwo i technologia drewna",                                          // 258
    "Transportowy",                                                            // 259
    "Chemiczny",                                                               // 260
    "Usługowo-gospodarczy",                                                    // 261
    "Rolniczo-spożywczy",                                                      // 262
    "Tekstylny",                                                               // 263
    "Ekonomiczno-administracyjny",                                             // 264
    "Społeczno-socjalny",                                                      // 265
    "Rzemiosło artystyczne i użytkowe w metalu",                               // 266
    "Instruktor higieny",                                                      // 267
    "Pielęgniarka",                                                            // 268
    "Położna",                                                                 // 269
    "Technik analityki medycznej",                                             // 270
    "Technik fizjoterapii",                                                    // 271
    "Technik architekt",                                                       // 272
    "Technolog robót wykończeniowych w budownictwie",                          // 273
    "Eksperymentalny",                                                         // 274
    "Inny",                                                                    // 275
    "Technik cyfrowych procesów graficznych",                                  // 276
    "Technik pojazdów samochodowych",                                          // 277
    "Technik dźwięku",                                                         // 278
    "Technik realizacji dźwięku",                                              // 279
    "Technik przetwórstwa mleczarskiego",                                      // 280
    "Technik turystyki wiejskiej",                                             // 281
    "Technik transportu drogowego",                                            // 282
    "Florysta",                                                                // 283
    "Technik usług pocztowych i finansowych",                                  // 284
    "Opiekun medyczny",                                                        // 285
    "Technik przeróbki kopalin stałych",                                       // 286
    "Opiekun osoby starszej",                                                  // 287
    "Technik sztukatorstwa i kamieniarstwa artystycznego",                     // 288
    "Monter izolacji przemysłowych",                                           // 289
    "Blacharz izolacji przemysłowych",                                         // 290
    "Wiertacz odwiertów eksploatacyjnych i geofizycznych",                     // 291
    "język rosyjski z rozszerzonym programem języka angielskiego",             // 292
    "język polski z bibliotekoznawstwem",                                      // 293
    "język polski z terapią pedagogiczną",                                     // 294
    "pedagogika wczesnoszkolna z oligofrenopedagogiką",                        // 295
    "pedagogika wczesnoszkolna z przedszkolną",                                // 296
    "wychowanie fizyczne z gimnastyką korekcyjną",                             // 297
    "język polski z informacją naukową i bibliotekoznawstwem",                 // 298
    "nauczanie poczatkowe i wychowanie przedszkolne",                          // 299
    "pedagogika wczesnoszkolna i przedszkolna",                                // 300
    "nauczanie początkowe z plastyką",                                         // 301
    "edukacja zintegrowana i przedszkolna",                                    // 302
    "pedagogika opiekuńczo-wychowawcza i resocjalizacja",                      // 303
    "pedagogika niepełnosprawnych intelektualnie i terapia pedagogiczna",      // 304
    "pedagogika terapeutyczna i wychowanie przedszkolne",                      // 305
    "nauczanie początkowe",                                                    // 306
    "edukacja artystyczna - plastyka",                                         // 307
    "edukacja plastyczna i zintegrowana edukacja wczesnoszkolna",              // 308
    "edukacja artystyczna – muzyka",                                           // 309
    "edukacja muzyczna i edukacja przedszkolna",                               // 310
    "pedagogika opiekuńcza i pedagogika resocjalizacyjna",                     // 311
    "resocjalizacja",                                                          // 312
    "język polski z kształceniem zintegrowanym",                               // 313
    "pedagogika rewalidacyjna",                                                // 314
    "pedagogika niepełnosprawnych intelektualnie z pedagogiką wczesnoszkolną", // 315
    "pedagogika resocjalizacyjna",                                             // 316
    "pedagogika resocjalizacyjna z przygotowaniem do życia w rodzinie",        // 317
    "pedagogika społeczna z przygotowaniem do życia w rodzinie",               // 318
    "pedagogika resocjalizacyjna i pedagogika opiekuńcza",                     // 319
    "wychowanie przedszkolne z muzyką",                                        // 320
    "zintegrowana edukacja wczesnoszkolna i przedszkolna",                     // 321
    "edukacja przedszkolna i zintegrowana edukacja wczesnoszkolna",            // 322
    "pedagogika specjalna z informatyką w kształceniu specjalnym",             // 323
    "pedagogika wieku dziecięcego i muzyka",                                   // 324
    "pedagogika wieku dziecięcego i plastyka",                                 // 325
    "pedagogika wieku dziecięcego i przyroda",                                 // 326
    "pedagogika wieku dziecięcego i informatyka",                              // 327
    "pedagogika specjalna oligofrenopedagogika i kształcenie zintegrowane",    // 328
    "pedagogika resocjalizacyjna i wychowanie fizyczne",                       // 329
    "edukacja wczesnoszkolna i przedszkolna",                                  // 330
    "Technik energetyk",                                                       // 331
    "Technik gazownictwa",                                                     // 332
    "Technik urządzeń i systemów energetyki odnawialnej",                      // 333
    "Technik tyfloinformatyk",                                                 // 334
    "Operator maszyn i urządzeń do przetwórstwa tworzyw sztucznych",           // 335
    "Technik żywienia i usług gastronomicznych",                               // 336
    "Technik renowacji elementów architektury",                                // 337
    "Monter sieci, instalacji i urządzeń sanitarnych",                         // 338
    "Monter zabudowy i robót wykończeniowych w budownictwie",                  // 339
    "Stroiciel fortepianów i pianin",                                          // 340
    "Technik budowy fortepianów i pianin",                                     // 341
    "Asystent kierownika produkcji filmowej/telewizyjnej",                     // 342
    "Technik realizacji nagrań i nagłośnień",                                  // 343
    "Technik sterylizacji medycznej",                                          // 344
    "Technik elektroniki i informatyki medycznej",                             // 345
    "Technik procesów drukowania",                                             // 346
    "Technik procesów introligatorskich",                                      // 347
    "Wiertacz",                                                                // 348
    "Murarz-tynkarz",                                                          // 349
    "Wędliniarz",                                                              // 350
};

} // namespace szk::wire
