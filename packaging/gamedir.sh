# Plexaro's game directory: which edition to play and the links that give it. Sourced by ./play.sh, and
# copied into the installed launcher (packaging/plexaro.in) when it is configured, so both prepare a
# game directory the same way. POSIX sh with `local`, as Debian's /bin/sh has it.
#
# The game reads fixed paths (media/tekst.txt, media/grafika/...) relative to where it runs, so an
# edition is chosen by what the game directory's media/ links point at. The media directory holds the
# Polish edition and everything shared; its subdirectory en/ holds the English edition of the files
# that carry words. A directory that an edition has files of its own in (grafika) becomes a directory
# of links, the same for every edition, so a switch only re-points links.

plexaro_say() { printf 'plexaro: %s\n' "$*" >&2; }

# The editions: pl is the media directory itself, every other one a subdirectory of it.
plexaro_overlays="en"

# Names in the game directory's media/ that are the player's own: the progress file, the settings file
# and the temporary files they are saved through. Never linked over, never removed.
plexaro_players_own() {
    case $1 in data.txt | settings.ini | *.new) return 0 ;; esac
    return 1
}

# The edition of the locale, as desktop programs read it: the first of LANGUAGE (a list such as
# "pl:en", the first one counts), LC_ALL, LC_MESSAGES and LANG that is set. Polish when that language
# is Polish, English otherwise (C and POSIX included).
plexaro_locale_edition() {
    local value language
    for value in "${LANGUAGE:-}" "${LC_ALL:-}" "${LC_MESSAGES:-}" "${LANG:-}"; do
        [ -n "$value" ] || continue
        language=${value%%:*}
        language=${language%%[_.@]*}
        case $language in
            [Pp][Ll]) echo pl ;;
            *) echo en ;;
        esac
        return 0
    done
    echo en
}

# plexaro_choose_edition CHOICE: prints pl or en: CHOICE (the --language option) when given, else
# PLEXARO_LANGUAGE when set, else the locale's. A choice that is neither is refused, saying why.
plexaro_choose_edition() {
    local choice=${1:-} from="--language"
    if [ -z "$choice" ] && [ -n "${PLEXARO_LANGUAGE:-}" ]; then
        choice=$PLEXARO_LANGUAGE
        from=PLEXARO_LANGUAGE
    fi
    if [ -z "$choice" ]; then
        plexaro_locale_edition
        return 0
    fi
    case $choice in
        pl | en) echo "$choice" ;;
        *)
            plexaro_say "there is no \"$choice\" edition (asked for by $from): choose pl or en (Polish or English)."
            return 2 ;;
    esac
}

# plexaro_link_media MEDIA EDITION GAMEMEDIA: links every entry of the media directory MEDIA into the
# game directory's GAMEMEDIA, the edition's own file where it has one. A link that leads elsewhere (an
# earlier version, another prefix, the other edition) is re-pointed; a link left dangling is dropped;
# whatever the player put there that is no link, and their own files above all, stays as it is.
plexaro_link_media() {
    local root=$1 edition=$2 into=$3 rel=${4:-} entry name link target overlay split
    for entry in "$root/$rel"* "$root/$rel".[!.]* "$root/$rel"..?*; do
        [ -e "$entry" ] || continue
        name=${entry##*/}
        plexaro_players_own "$name" && continue
        if [ -z "$rel" ]; then
            case " $plexaro_overlays " in *" $name "*) continue ;; esac
        fi
        link=$into/$rel$name
        split=""
        if [ -d "$entry" ]; then
            for overlay in $plexaro_overlays; do
                if [ -d "$root/$overlay/$rel$name" ]; then split=yes; fi
            done
        fi
        if [ -n "$split" ]; then
            # A directory with an edition's own files: a directory of links (a link from an earlier
            # version, which linked it whole, makes way).
            if [ -L "$link" ]; then rm -f "$link"; fi
            if [ ! -e "$link" ]; then
                mkdir "$link" || { plexaro_say "cannot make $link."; return 1; }
            fi
            [ -d "$link" ] || continue
            plexaro_link_media "$root" "$edition" "$into" "$rel$name/" || return 1
            continue
        fi
        target=$entry
        if [ "$edition" != pl ] && [ -e "$root/$edition/$rel$name" ]; then target=$root/$edition/$rel$name; fi
        if [ -L "$link" ]; then
            [ "$(readlink "$link")" = "$target" ] && continue
            rm -f "$link"
        elif [ -e "$link" ]; then
            continue
        fi
        ln -s "$target" "$link" || { plexaro_say "cannot link $target into $into/$rel."; return 1; }
    done
    for link in "$into/$rel"* "$into/$rel".[!.]* "$into/$rel"..?*; do
        plexaro_players_own "${link##*/}" && continue
        if [ -L "$link" ] && [ ! -e "$link" ]; then rm -f "$link"; fi
    done
    return 0
}
