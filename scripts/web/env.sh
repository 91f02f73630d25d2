# Sourced by the browser build's scripts: Debian's emscripten as it must be called here.
# golmundo_web_env CACHE_DIR
golmundo_web_env() {
  local cache=$1
  # emcc's own JavaScript tools need the node modules Debian installs beside it.
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
  # Debian freezes emscripten's cache of system libraries; a private copy may grow.
  export EM_CACHE=$cache/em-cache
  export EM_FROZEN_CACHE=
  if [ ! -f "$EM_CACHE/.copied" ]; then
    rm -rf "$EM_CACHE"
    cp -a /usr/share/emscripten/cache "$EM_CACHE"
    touch "$EM_CACHE/.copied"
  fi
}
