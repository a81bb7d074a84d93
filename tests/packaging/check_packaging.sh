#!/usr/bin/env bash
# Checks of what the package installs beside the program, each run by ctest on its own:
#   check_packaging.sh SOURCE_DIR PROGRAM CHECK
# desktop-entry  the desktop entry passes desktop-file-validate and has Name, Comment and
#                Keywords in every language of the app
# metainfo       the AppStream metainfo passes appstreamcli validate (pedantic, no network),
#                has its summary in every language of the app, and names the desktop entry
#                and the screenshots committed with it
# man-page       the man page describes exactly the options that `PROGRAM --help` lists
# A validator that is not installed skips its check (exit 77, with the package to install).
set -euo pipefail

source_dir=$1
program=$2
check=$3
id=app.vintaro.coloring
entry=$source_dir/packaging/$id.desktop
metainfo=$source_dir/packaging/$id.metainfo.xml

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need() {
    if ! command -v "$1" > /dev/null; then
        echo "SKIP: $1 is not installed (Debian package $2; ./setup.sh installs it)"
        exit 77
    fi
}

# The locale of each language file of the app (resources/Lokalizacija/<language>.xml).
declare -A locale_of=(
    [Arapski]=ar [Ceski]=cs [Danski]=da [Engleski]= [Francuski]=fr [Holandski]=nl
    [Hrvatski]=hr [Indonezanski]=id [Italijanski]=it [Japanski]=ja [Kineski]=zh_TW
    [Koreanski]=ko [Madjarski]=hu [Malezijski]=ms [Nemacki]=de [Norveski]=nb [Poljski]=pl
    [Portugalski]=pt_BR [Rumunski]=ro [Ruski]=ru [Spanski]=es [Srpski]=sr@latin [Svedski]=sv
    [Tajlandski]=th [Turski]=tr [Vijetnamski]=vi
)

case $check in
desktop-entry)
    need desktop-file-validate desktop-file-utils
    # It prints its errors, warnings and hints, and fails only on errors: any line fails here.
    out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate reports: $out"
    grep -qx "Version=1.4" "$entry" || fail "the entry is not of version 1.4"
    grep -qx "Icon=$id" "$entry" || fail "the entry's icon is not $id"
    grep -qx "StartupWMClass=$id" "$entry" || fail "the entry's window class is not $id"
    languages=0
    for file in "$source_dir"/resources/Lokalizacija/*.xml; do
        language=$(basename "$file" .xml)
        [ -v "locale_of[$language]" ] || fail "no locale for the language file $language.xml"
        locale=${locale_of[$language]}
        languages=$((languages + 1))
        [ -n "$locale" ] || continue
        for key in Name GenericName Comment Keywords; do
            grep -qF "$key[$locale]=" "$entry" || fail "$key[$locale] is missing ($language)"
        done
        grep -qx "Name\[$locale\]=Vintaro" "$entry" || fail "the app's name changed in $locale"
    done
    [ "$languages" -eq 26 ] || fail "$languages language files, not 26"
    ;;
metainfo)
    need appstreamcli appstream
    out=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) ||
        fail "appstreamcli validate: $out"
    grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $id.desktop"
    grep -qF "<project_license>MIT</project_license>" "$metainfo" || fail "no MIT licence"
    grep -q "^MIT License" "$source_dir/LICENSE" || fail "LICENSE is not the MIT licence"
    for language in "${!locale_of[@]}"; do
        locale=${locale_of[$language]}
        [ -z "$locale" ] || grep -qF "<summary xml:lang=\"$locale\">" "$metainfo" ||
            fail "no summary in $locale ($language)"
    done
    for shot in $(grep -o 'screenshots/[a-z_]*\.png' "$metainfo"); do
        [ -f "$source_dir/packaging/$shot" ] || fail "the screenshot $shot is not committed"
    done
    ;;
man-page)
    page=$(dirname "$program")/packaging/vintaro.1
    [ -f "$page" ] || fail "the man page was not made at configure time: $page"
    help_options=$("$program" --help | grep -oE '(^|[ [])--?[a-z][a-z-]*' |
        grep -oE -- '--?[a-z-]+' | sort -u)
    # Every option the page names, and those its OPTIONS section lists (the line after .TP).
    page_options=$(grep -oE '\\-(\\-)?[a-z][a-z\\-]*' "$page" | sed 's/\\//g' | sort -u)
    listed=$(sed -n '/^\.SH OPTIONS/,/^\.SH [^O]/p' "$page" | grep -A1 '^\.TP' |
        grep -oE '\\-(\\-)?[a-z][a-z\\-]*' | sed 's/\\//g' | sort -u)
    [ -n "$help_options" ] || fail "no options in --help"
    missing=$(comm -23 <(echo "$help_options") <(echo "$listed"))
    [ -z "$missing" ] || fail "options of --help missing from the man page's list: $missing"
    extra=$(comm -13 <(echo "$help_options") <(echo "$page_options"))
    [ -z "$extra" ] || fail "options in the man page that --help does not list: $extra"
    version=$("$program" --version | awk '{print $2}')
    grep -q "^\.TH VINTARO 1 .*\"Vintaro $version\"" "$page" || fail "the man page is not of $version"
    if command -v man > /dev/null; then
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null) || true
        [ -z "$warnings" ] || fail "man reports: $warnings"
    fi
    ;;
*)
    fail "unknown check $check"
    ;;
esac
echo "ok: $check"
