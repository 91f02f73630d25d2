#!/usr/bin/env bash
# Starts Debian's nginx as a caching reverse proxy in front of one golmundo-feed, unprivileged,
# from a temporary prefix (the system's nginx configuration is neither read nor touched).
#   tools/feed/nginx/cache.sh FEED_PORT [LISTEN] [PREFIX]
# LISTEN is the address nginx listens on (default 127.0.0.1:8780). Without PREFIX a temporary
# one is made and removed at the end; with it, nginx replaces this script (for a caller that
# stops it by its process id) and PREFIX is left to the caller.
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 FEED_PORT [LISTEN] [PREFIX]" >&2
  exit 2
fi
feed_port=$1
listen=${2:-127.0.0.1:8780}
prefix=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
nginx=$(command -v nginx || echo /usr/sbin/nginx)
owned=0
if [ -z "$prefix" ]; then
  prefix=$(mktemp -d -t golmundo-nginx.XXXXXX)
  owned=1
fi
mkdir -p "$prefix/logs" "$prefix/cache" "$prefix/tmp"
sed -e "s/@FEED_PORT@/$feed_port/g" -e "s/@LISTEN@/$listen/g" -e "s/@WORKERS@/${GOLMUNDO_NGINX_WORKERS:-2}/g" \
  "$here/cache.conf" >"$prefix/nginx.conf"
# Never as root: as root, nginx and its prefix belong to nobody.
run=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$prefix"
  run=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
args=(-p "$prefix/" -c "$prefix/nginx.conf" -e "$prefix/logs/error.log" -g "daemon off;")
echo "nginx cache on $listen in front of the feed on 127.0.0.1:$feed_port (prefix $prefix)"
if [ "$owned" -eq 0 ]; then
  exec "${run[@]}" "$nginx" "${args[@]}"
fi
trap 'rm -rf "$prefix"' EXIT
"${run[@]}" "$nginx" "${args[@]}" &
child=$!
trap 'kill -QUIT "$child" 2>/dev/null || true' INT TERM
wait "$child" || true
wait "$child" 2>/dev/null || true
