# Fetches Debian source packages through a private apt setup: its own deb-src list, state and
# cache under a folder of ours, passed with -o options. The system's apt configuration is only
# read (to learn which archive this machine uses), never written.

# Prints one-line deb-src entries for the Debian archive entries this machine's apt uses.
web_debsrc_entries() {
  local codename
  codename="$(. /etc/os-release && printf '%s' "${VERSION_CODENAME:-}")"
  [[ -n "$codename" ]] || { echo "web: cannot tell the Debian release from /etc/os-release" >&2; return 1; }
  local -a files=()
  [[ -f /etc/apt/sources.list ]] && files+=(/etc/apt/sources.list)
  local f
  for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] && files+=("$f")
  done
  (( ${#files[@]} > 0 )) || { echo "web: no apt sources on this machine" >&2; return 1; }
  # One-line files: "deb [opts] URI SUITE COMPONENTS..."; deb822 files: stanzas of Key: value.
  awk -v codename="$codename" '
    function emit(uri, suite, comps, signed) {
      if (suite !~ ("^" codename)) return
      line = "deb-src "
      if (signed != "") line = line "[signed-by=" signed "] "
      print line uri " " suite " " comps
    }
    function flush(   n, i, u, s, uris, suites) {
      if (types ~ /(^| )deb( |$)/ && enabled != "no") {
        n = split(uri822, uris, /[ \t]+/)
        m = split(suites822, suites, /[ \t]+/)
        for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
          if (uris[i] != "" && suites[j] != "") emit(uris[i], suites[j], comps822, signed822)
      }
      types = ""; uri822 = ""; suites822 = ""; comps822 = ""; signed822 = ""; enabled = ""
    }
    FILENAME ~ /\.sources$/ {
      if ($0 ~ /^[ \t]*$/) { flush(); next }
      if ($0 ~ /^[ \t]*#/) next
      key = tolower($1); sub(/:$/, "", key)
      val = $0; sub(/^[^:]*:[ \t]*/, "", val)
      if (key == "types") types = val
      else if (key == "uris") uri822 = val
      else if (key == "suites") suites822 = val
      else if (key == "components") comps822 = val
      else if (key == "signed-by") signed822 = val
      else if (key == "enabled") enabled = tolower(val)
      next
    }
    FNR == 1 && prev ~ /\.sources$/ { flush() }
    { prev = FILENAME }
    $1 == "deb" {
      signed = ""; i = 2
      if ($2 ~ /^\[/) {
        opts = ""
        for (; i <= NF; i++) { opts = opts " " $i; if ($i ~ /\]$/) { i++; break } }
        if (match(opts, /signed-by=[^] ]+/)) signed = substr(opts, RSTART + 10, RLENGTH - 10)
      }
      uri = $i; suite = $(i + 1); comps = ""
      for (k = i + 2; k <= NF; k++) comps = comps (comps == "" ? "" : " ") $k
      emit(uri, suite, comps, signed)
    }
    END { flush() }
  ' "${files[@]}" | sort -u
}

# web_fetch_sources DIR PACKAGE... : unpacks each source package into DIR (skips those present).
web_fetch_sources() {
  local dir="$1"; shift
  local apt="$dir/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
  web_debsrc_entries >"$apt/sources.list.new" || return 1
  [[ -s "$apt/sources.list.new" ]] || { echo "web: no Debian archive found in the machine's apt sources" >&2; return 1; }
  mv "$apt/sources.list.new" "$apt/sources.list"
  local -a opts=(
    -o "Dir::Etc::SourceList=$apt/sources.list"
    -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists"
    -o "Dir::Cache=$apt/cache"
    -o "APT::Sandbox::User=root"
    -o "Acquire::Languages=none"
    -o "APT::Get::Only-Source=true"
  )
  local -a wanted=()
  local pkg
  for pkg in "$@"; do
    [[ -f "$dir/$pkg.unpacked" ]] || wanted+=("$pkg")
  done
  (( ${#wanted[@]} > 0 )) || return 0
  echo "web: fetching Debian sources: ${wanted[*]}" >&2
  local log="$dir/fetch.log"
  apt-get "${opts[@]}" -q update >"$log" 2>&1 || { tail -20 "$log" >&2; return 1; }
  for pkg in "${wanted[@]}"; do
    (cd "$dir" && apt-get "${opts[@]}" -q source "$pkg" >>"$log" 2>&1) || { tail -20 "$log" >&2; return 1; }
    local tree
    tree="$(cd "$dir" && ls -d "${pkg}"-[0-9]*/ 2>/dev/null | head -n1)"
    [[ -n "$tree" ]] || { echo "web: source of $pkg did not unpack" >&2; return 1; }
    printf '%s\n' "${tree%/}" >"$dir/$pkg.unpacked"
  done
}
