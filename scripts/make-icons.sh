#!/bin/sh
# Copies the program's pictures out of the Tango icon theme (public domain,
# Debian package tango-icon-theme) into pics/ under the names the program
# reads, and draws the quick-message background, the log-in heading and the
# pictures the theme has none for. Run from the repository root.
set -eu
THEME=${TANGO_DIR:-/usr/share/icons/Tango}
OUT=${1:-pics}
[ -d "$THEME" ] || { echo "missing $THEME (apt-get install tango-icon-theme)" >&2; exit 1; }
mkdir -p "$OUT/size22" "$OUT/toolbar"

# target (under pics)  size  theme icon (folder/name)
while read -r target size icon; do
    case "$target" in ''|'#'*) continue ;; esac
    cp "$THEME/${size}x${size}/$icon.png" "$OUT/$target"
done <<'TABLE'
# printout viewer and preview bar (22 x 22)
size22/drukuj_szybko.png  22 actions/filequickprint
size22/drukuj.png         22 actions/document-print
size22/cancel.png         22 actions/process-stop
size22/edit.png           22 actions/document-properties
size22/fonts.png          22 apps/preferences-desktop-font
size22/edit_apply.png     22 actions/document-save
size22/edit_cancel.png    22 actions/edit-clear
size22/viewmag.png        22 actions/document-print-preview
size22/write.png          22 apps/accessories-text-editor
size22/start.png          22 actions/go-first
size22/back1.png          22 actions/go-previous
size22/forward.png        22 actions/go-next
size22/finish.png         22 actions/go-last
size22/help.png           22 apps/help-browser
size22/Funnel.png         22 actions/system-search
# side command tree (22 x 22), in image-list order
size22/folder_open.png    22 status/folder-open
size22/gear.png           22 emblems/emblem-system
size22/envelope.png       22 apps/internet-mail
size22/user_key.png       22 apps/config-users
size22/pie_chart.png      22 apps/utilities-system-monitor
size22/alarm_clock.png    22 actions/appointment-new
size22/star.png           22 emblems/emblem-favorite
size22/user.png           22 actions/contact-new
size22/printer.png        22 devices/printer
size22/pen_nib.png        22 apps/accessories-text-editor
size22/notepad.png        22 mimetypes/text-x-generic
size22/user_card.png      22 mimetypes/vcard
size22/tools.png          22 categories/applications-system
size22/pages.png          22 mimetypes/x-office-document
size22/cabinet.png        22 apps/system-file-manager
size22/shapes.png         22 mimetypes/x-office-drawing
size22/record_card.png    22 mimetypes/x-office-address-book
size22/users.png          22 apps/system-users
size22/list_window.png    22 actions/window-new
size22/chequered.png      22 categories/preferences-desktop
size22/arrow_up.png       22 actions/go-up
size22/chart_phone.png    22 apps/internet-group-chat
size22/clipboard.png      22 actions/edit-paste
size22/calendar.png       22 apps/office-calendar
size22/screen_pen.png     22 devices/video-display
size22/disk_drive.png     22 devices/drive-harddisk
size22/floppy_pen.png     22 actions/document-save-as
size22/window_clock.png   22 mimetypes/x-office-calendar
size22/printers.png       22 devices/stock_printers
size22/blue_book.png      22 mimetypes/wordprocessing
size22/bell.png           22 emblems/emblem-important
size22/clipboard2.png     22 mimetypes/x-office-document-template
# list toolbars (32 x 32)
add.png                   32 actions/list-add
add_tree.png              32 actions/folder-new
edit1.png                 32 actions/document-properties
delete.png                32 actions/edit-delete
find.png                  32 actions/edit-find
fileprint.png             32 actions/document-print
up.png                    32 actions/go-up
down.png                  32 actions/go-down
reload.png                32 actions/view-refresh
reload22.png              22 actions/view-refresh
administracja.png         32 categories/preferences-system
apply.png                 32 actions/document-save
download.png              32 actions/mail-send-receive
viewmag.png               32 actions/document-print-preview
viewmagfit.png            32 actions/system-search
kontrola.png              32 status/dialog-information
email.png                 32 actions/mail-message-new
# web enrolments: text message, call, next contact date
pda.png                   32 devices/multimedia-player
phone.png                 32 devices/audio-input-microphone
cal.png                   32 apps/office-calendar
fileopen.png              32 actions/document-open
select_all.png            32 actions/edit-select-all
deselect_all.png          32 actions/edit-clear
select_tree.png           32 places/folder
deselect_tree.png         32 actions/edit-clear
# grade grids, subject lists and their toolbars
dziennik_odswiez.png      32 apps/system-users
size22/dziennik_odswiez.png 22 apps/system-users
przedmioty_odswiez.png    32 actions/view-refresh
size22/przedmioty_odswiez.png 22 actions/view-refresh
przedmioty.png            32 mimetypes/x-office-document
write.png                 32 apps/accessories-text-editor
fill_all.png              32 actions/edit-paste
edit.png                  32 actions/edit-find-replace
kopiuj.png                32 actions/edit-copy
kosz.png                  32 places/user-trash
ustawienia_listy.png      32 categories/preferences-desktop
schemat.png               32 mimetypes/x-office-spreadsheet
# template editor and list
zapisz.png                32 actions/document-save
size22/funnel.png         22 actions/system-search
size22/add_list.png       22 actions/bookmarks_list_add
size22/check_list.png     22 actions/edit-select-all
size22/add_empty22.png    22 actions/list-add
up22.png                  22 actions/go-up
down22.png                22 actions/go-down
# window icon and about picture
avexon.png                32 categories/applications-office
vexon_1.png               32 categories/applications-office
# main window toolbar (32 x 32), by command
toolbar/back.png          32 actions/go-previous
toolbar/new_window.png    32 actions/window-new
toolbar/clone_window.png  32 actions/tab-new
toolbar/save.png          32 actions/document-save
toolbar/print.png         32 actions/document-print
toolbar/editor.png        32 apps/accessories-text-editor
toolbar/spreadsheet.png   32 mimetypes/x-office-spreadsheet
toolbar/pupil.png         32 actions/contact-new
toolbar/teacher.png       32 mimetypes/x-office-address-book
toolbar/operator.png      32 apps/system-users
toolbar/group.png         32 apps/internet-group-chat
toolbar/report.png        32 mimetypes/x-office-document
toolbar/cash.png          32 apps/accessories-calculator
toolbar/reminders.png     32 apps/office-calendar
toolbar/administration.png 32 categories/preferences-system
toolbar/help.png          32 apps/help-browser
TABLE

# Quick-message background: 200 x 80, pale yellow fading downwards.
python3 - "$OUT/bg.png" <<'PY'
import struct, sys, zlib
w, h = 200, 80
rows = b"".join(b"\0" + bytes((255, 255, 235 - y // 2)) * w for y in range(h))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY

# Pictures of our own, drawn with ImageMagick.
# Add and remove buttons beside a list (22 x 22): a green disc with a plus,
# a red disc with a cross.
convert -size 22x22 xc:none -fill '#5a9e1c' -stroke '#3a6a10' -strokewidth 1 -draw 'circle 11,11 11,1.5' \
    -stroke white -strokewidth 3 -draw 'line 11,6 11,16' -draw 'line 6,11 16,11' "$OUT/add22.png"
convert -size 22x22 xc:none -fill '#d23c2a' -stroke '#8e2418' -strokewidth 1 -draw 'circle 11,11 11,1.5' \
    -stroke white -strokewidth 3 -draw 'line 7,7 15,15' -draw 'line 15,7 7,15' "$OUT/delete22.png"
# Zoom in and out (32 x 32): a lens with a handle, a plus or a minus in it.
lens() {
    convert -size 32x32 xc:none -stroke '#5b4a32' -strokewidth 5 -draw 'line 19,19 28,28' \
        -fill '#e6f0fa' -stroke '#3d4f66' -strokewidth 2.5 -draw 'circle 13,13 13,3' \
        -stroke '#1f3b5c' -strokewidth 2.5 "$@"
}
lens -draw 'line 8,13 18,13' -draw 'line 13,8 13,18' "$OUT/viewmag+.png"
lens -draw 'line 8,13 18,13' "$OUT/viewmag-.png"
# Historical records (32 x 32): a clock face with its hands and an arrow
# turning back round it.
convert -size 32x32 xc:none -fill none -stroke '#2f6db5' -strokewidth 2.5 -draw 'arc 2,2 30,30 200,520' \
    -fill '#2f6db5' -stroke none -draw 'polygon 1,11 9,11 4,4' \
    -fill white -stroke '#404040' -strokewidth 1.5 -draw 'circle 16,16 16,7' \
    -stroke '#202020' -strokewidth 2 -draw 'line 16,16 16,10' -draw 'line 16,16 20,18' "$OUT/historia.png"
# Add many (32 x 32): a plus over three lines of a list.
convert -size 32x32 xc:none -stroke '#3465a4' -strokewidth 3 -draw 'line 6,22 26,22' -draw 'line 6,26 26,26' \
    -draw 'line 6,30 26,30' -stroke '#4e9a06' -strokewidth 5 -draw 'line 16,2 16,18' -draw 'line 8,10 24,10' \
    "$OUT/add_down.png"
# Access lock (64 x 64): a clock face.
convert -size 64x64 xc:none -fill white -stroke '#3d4f66' -strokewidth 4 -draw 'circle 32,32 32,5' \
    -stroke '#202020' -strokewidth 4 -draw 'line 32,32 32,14' -draw 'line 32,32 45,38' \
    -fill '#202020' -stroke none -draw 'circle 32,32 32,29' "$OUT/ktimer.png"
# Check every item (22 x 22): two ticked boxes.
convert -size 22x22 xc:none -fill white -stroke '#505050' -strokewidth 1 \
    -draw 'rectangle 1.5,1.5 12.5,12.5' -draw 'rectangle 8.5,8.5 20.5,20.5' \
    -fill none -stroke '#2e8b2e' -strokewidth 2.5 -draw 'polyline 3,7 6,10 11,3' \
    -draw 'polyline 11,14 14,18 19,10' "$OUT/size22/select_all.png"

# Log-in dialog heading: 300 x 50, drawn with ImageMagick and DejaVu fonts.
convert -size 300x50 gradient:'#24507d-#6a9bd0' -rotate -90 -resize '300x50!' \
    -font DejaVu-Sans-Bold -pointsize 22 -fill white -gravity west -annotate +14+0 'Vexon' \
    -font DejaVu-Sans -pointsize 12 -fill '#e8f0ff' -gravity east -annotate +12+0 'Logowanie do systemu' \
    -quality 92 "$OUT/login.jpg"
# Kept as the JPEG's pixels, but in PNG under the same name (the program reads
# any image type there): it then decodes no JPEG at start.
convert "$OUT/login.jpg" "png:$OUT/login.png"
mv "$OUT/login.png" "$OUT/login.jpg"
