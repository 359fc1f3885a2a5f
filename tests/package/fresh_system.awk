# Reads dpkg's status; prints the stanzas of the installed packages that a
# fresh system has: the essential and required ones and, for each of their
# dependencies, the first alternative that is installed (or provided).
BEGIN { RS = ""; FS = "\n" }
/\nStatus: install ok installed/ {
  name = ""; deps = ""; base = 0
  for (i = 1; i <= NF; i++) {
    line = $i
    if (line ~ /^Package: /) name = substr(line, 10)
    else if (line ~ /^(Depends|Pre-Depends): /) deps = deps ", " substr(line, index(line, ":") + 2)
    else if (line ~ /^Provides: /) {
      n = split(substr(line, 11), provided, ", ")
      for (k = 1; k <= n; k++) { p = provided[k]; sub(/[ :(].*/, "", p); if (!(p in provider)) provider[p] = name }
    }
    else if (line == "Essential: yes" || line == "Priority: required") base = 1
  }
  if (name == "") next
  stanza[name] = $0; depends[name] = deps
  provider[name] = name
  if (base) queue[++tail] = name
}
END {
  for (head = 1; head <= tail; head++) {
    pkg = queue[head]
    if (pkg in kept) continue
    kept[pkg] = 1
    groups = split(depends[pkg], group, ", ")
    for (g = 1; g <= groups; g++) {
      alts = split(group[g], alt, " \\| ")
      for (a = 1; a <= alts; a++) {
        dep = alt[a]; sub(/[ :(].*/, "", dep)
        if (dep in provider) { if (!(provider[dep] in kept)) queue[++tail] = provider[dep]; break }
      }
    }
  }
  for (pkg in kept) print stanza[pkg] "\n"
}
