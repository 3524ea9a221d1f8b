#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests: initdb into a temporary folder as an
# unprivileged user, listening on a Unix socket in that folder only (no TCP port).
#   source scripts/pg-cluster.sh; fv_pg_start; ...; fv_pg_stop
# fv_pg_start exports FV_TEST_PG (a libpq connection string of the cluster's superuser role
# "fvadmin", database "postgres") and FV_TEST_PG_DIR; tests make their own databases in it.
# The roles the tests use: fvadmin (superuser, trust over the socket), fvuser and fvuser2 (plain
# roles, trust), fvpw (password "fvpw-secret", SCRAM) for the password paths.

FV_PG_BIN="${FV_PG_BIN:-/usr/lib/postgresql/15/bin}"

fv_pg_start() {
  local dir owner run=()
  dir=$(mktemp -d /tmp/fvpg.XXXXXX)
  if [ "$(id -u)" -eq 0 ]; then
    # The server refuses to run as root: the cluster belongs to the packages' postgres user.
    owner=postgres
    id "$owner" >/dev/null 2>&1 || useradd --system --no-create-home "$owner"
    chown "$owner" "$dir"
    run=(runuser -u "$owner" --)
  fi
  chmod 0700 "$dir"
  "${run[@]}" "$FV_PG_BIN/initdb" -D "$dir/data" -U fvadmin -A trust -E UTF8 --locale=C \
    --no-sync >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; return 1; }
  cat >>"$dir/data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$dir'
unix_socket_permissions = 0777
max_connections = 300
shared_buffers = 128MB
fsync = off
synchronous_commit = off
full_page_writes = off
CONF
  cat >"$dir/data/pg_hba.conf" <<HBA
local all fvpw scram-sha-256
local all all trust
HBA
  "${run[@]}" "$FV_PG_BIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 start >/dev/null ||
    { cat "$dir/server.log" >&2; return 1; }
  # The socket folder is the cluster folder: let the test user through to the socket only.
  chmod 0711 "$dir"
  "$FV_PG_BIN/psql" -q -h "$dir" -U fvadmin -d postgres -v ON_ERROR_STOP=1 <<SQL
CREATE ROLE fvuser LOGIN CREATEDB;
CREATE ROLE fvuser2 LOGIN;
SET password_encryption = 'scram-sha-256';
CREATE ROLE fvpw LOGIN PASSWORD 'fvpw-secret';
SQL
  export FV_TEST_PG_DIR="$dir"
  export FV_TEST_PG="host=$dir dbname=postgres user=fvadmin"
}

fv_pg_stop() {
  [ -n "${FV_TEST_PG_DIR:-}" ] && [ -d "$FV_TEST_PG_DIR" ] || return 0
  local run=()
  [ "$(id -u)" -eq 0 ] && run=(runuser -u postgres --)
  "${run[@]}" "$FV_PG_BIN/pg_ctl" -D "$FV_TEST_PG_DIR/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$FV_TEST_PG_DIR"
  unset FV_TEST_PG_DIR FV_TEST_PG
}
