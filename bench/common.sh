# What the benchmarks share: checking that the tools they run are built, and
# a writable copy of the module they measure. Sourced, not run.

# require_built DIR NAME...: stops unless every NAME is an executable in DIR.
require_built() {
  local dir=$1 tool
  shift
  for tool in "$@"; do
    [ -x "$dir/$tool" ] || { echo "missing $dir/$tool: build it first (scripts/build)" >&2; exit 1; }
  done
}

# copy_module MODULE@VERSION DEST: copies a module out of the module cache
# (fetching it through the Go module proxy when missing) to DEST, writable,
# and fetches its own requirements, so that loading it later needs no network.
copy_module() {
  local module=$1 dest=$2 source_dir
  source_dir=$(cd "${TMPDIR:-/tmp}" && GOFLAGS=-mod=mod go mod download -json "$module" |
    sed -n 's/^[[:space:]]*"Dir": "\(.*\)",$/\1/p')
  [ -d "$source_dir" ] || { echo "could not download $module" >&2; exit 1; }
  rm -rf "$dest"
  cp -r "$source_dir" "$dest"
  chmod -R u+w "$dest"
  (cd "$dest" && go mod download > /dev/null)
  echo "module: $module"
}

# copy_tools_module TOP DEST: copies golang.org/x/tools, at the version that
# the front end in TOP pins, out of the module cache (fetching it through
# the Go module proxy when missing) to DEST, writable, and says which
# version it is.
copy_tools_module() {
  local top=$1 dest=$2 version source_dir
  version=$(cd "$top/frontend" && go list -m -f '{{.Version}}' golang.org/x/tools)
  source_dir=$(cd "$top/frontend" && go mod download -json "golang.org/x/tools@$version" |
    sed -n 's/^[[:space:]]*"Dir": "\(.*\)",$/\1/p')
  [ -d "$source_dir" ] || { echo "could not download golang.org/x/tools@$version" >&2; exit 1; }
  rm -rf "$dest"
  cp -r "$source_dir" "$dest"
  chmod -R u+w "$dest"
  echo "module: golang.org/x/tools@$version"
}

# prepare_versus WORK MODULE@VERSION: the setup of a benchmark against
# staticcheck: a writable copy of the module in WORK/module, staticcheck
# installed in WORK/bin, the shared go build cache exported as GOCACHE, and
# the helpers below. Sets staticcheck_version.
prepare_versus() {
  local work=$1 module=$2
  staticcheck_version=v0.8.2
  mkdir -p "$work/bin"
  copy_module "$module" "$work/module"
  if [ ! -x "$work/bin/staticcheck" ]; then
    GOBIN=$work/bin go install "honnef.co/go/tools/cmd/staticcheck@$staticcheck_version"
  fi
  echo "staticcheck: $staticcheck_version"
  export GOCACHE
  GOCACHE=$(go env GOCACHE)
}

# field NAME: the value of NAME=VALUE in the figures lines on standard input.
field() { sed -n "s/.*$1=\\([0-9.]*\\).*/\\1/p"; }
# median: the median of the numbers on standard input, one per line, of
# $runs runs.
median() { sort -g | sed -n "$(((runs + 1) / 2))p"; }
