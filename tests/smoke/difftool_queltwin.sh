#!/usr/bin/env bash
# git difftool --tool=queltwin, set up with the configuration line that the README and the
# manual page give, on a temporary repository, with the real program in a real X server. With
# QUELT_QUIT_AFTER_RESULT set the program closes itself once its result is shown, so the run
# ends only if both files that git handed over were loaded and matched: a missing file, a
# message box or a file dialog would keep it open until the time limit.
# Usage: difftool_queltwin.sh QUELTWIN
set -euo pipefail
program=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
export HOME="$work/home"
export GIT_CONFIG_NOSYSTEM=1
unset QT_QPA_PLATFORM GIT_DIR GIT_WORK_TREE
mkdir -p "$HOME" "$work/bin"
# The program as an installed one is found: by its name on PATH.
ln -s "$program" "$work/bin/queltwin"
export PATH="$work/bin:$PATH"

repo=$work/repo
git init -q "$repo"
cd "$repo"
git config user.name "Quelt Test"
git config user.email "quelt@example.invalid"
# As the README gives it.
git config difftool.queltwin.cmd 'queltwin "$LOCAL" "$REMOTE"'
printf 'int main(void)\n{\n    return 0;\n}\n' > first.c
printf 'alpha\nbeta\n' > notes.txt
git add first.c notes.txt
git commit -q -m "two files"
printf 'int main(void)\n{\n    puts("hello");\n    return 0;\n}\n' > first.c
printf 'alpha\ngamma\n' > notes.txt

cat > "$work/inside.sh" <<'INSIDE'
set -u
xdotool getdisplaygeometry > /dev/null 2>&1 || exit 0
touch "$1/started"
QUELT_QUIT_AFTER_RESULT=1 timeout 120 git difftool --tool=queltwin --no-prompt --trust-exit-code \
  > "$1/difftool.log" 2>&1
INSIDE

# Several X servers may start at once on this machine; one that does not come up is retried.
status=0
for _ in 1 2 3 4 5; do
  rm -f "$work/started"
  status=0
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/inside.sh" "$work" || status=$?
  [ -f "$work/started" ] && break
  sleep 1
done
[ -f "$work/started" ] || { echo "no X server came up"; exit 1; }
if [ "$status" -ne 0 ]; then
  echo "git difftool ended with status $status"
  cat "$work/difftool.log"
  exit 1
fi
# Nothing of git's temporary copies is left behind, and the work tree is as it was.
[ -z "$(git status --porcelain --untracked-files=all | grep -v '^ M ' || true)" ] ||
  { echo "git difftool left files behind:"; git status --porcelain; exit 1; }
grep -q 'puts("hello")' first.c || { echo "first.c was changed"; exit 1; }
echo "git difftool --tool=queltwin compared both files and ended"
