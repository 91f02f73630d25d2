// The page's half of the engine's browser host (engine/platform/WebHost.cpp): the documents
// folder kept by the browser (IndexedDB) and written back after each frame that changed it, and
// the history's back as the back key.
(function () {
  "use strict";
  const host = Module.golmundo || (Module.golmundo = {});
  const documents = "/documents";
  let changed = false;
  let syncing = false;

  const inDocuments = path => typeof path === "string" && (path === documents || path.startsWith(documents + "/"));

  let retryAt = 0;
  host.sync = function () {
    if (syncing || !changed || performance.now() < retryAt) return;
    changed = false;
    syncing = true;
    FS.syncfs(false, error => {
      syncing = false;
      if (error) {
        // A file renamed or removed while it was being copied (a download's temporary file):
        // the next frame after a short pause tries again.
        changed = true;
        retryAt = performance.now() + 500;
        return;
      }
      if (changed) host.sync();  // written again meanwhile
      else if (host.synced) host.synced();
    });
  };
  // workMs: what the frame took the app (events, timers, drawing), for a benchmark that sets
  // host.frameTimes to an array.
  host.afterFrame = function (workMs) {
    if (host.frameTimes) host.frameTimes.push(workMs);
    if (changed) host.sync();
  };
  host.pendingWrites = () => changed || syncing;
  if (!host.runEnded) host.runEnded = function () {};

  // Every change under the documents folder passes through one of these.
  function watchWrites() {
    const wrap = (name, pathOf) => {
      const original = FS[name];
      FS[name] = function () {
        const result = original.apply(this, arguments);
        if (inDocuments(pathOf.apply(null, arguments))) changed = true;
        return result;
      };
    };
    wrap("write", stream => stream && stream.path);
    wrap("rename", (from, to) => (inDocuments(from) ? from : to));
    wrap("unlink", path => path);
    wrap("rmdir", path => path);
    wrap("mkdir", path => path);
    wrap("truncate", path => (typeof path === "string" ? path : ""));
    wrap("ftruncate", fd => {
      const stream = FS.getStream(fd);
      return stream && stream.path;
    });
  }

  Module.preRun = Module.preRun || [];
  // The browser tests' environment for the run (GOLMUNDO_ADS and the like).
  if (host.env) Module.preRun.push(() => Object.assign(ENV, host.env));
  Module.preRun.push(function () {
    FS.mkdir(documents);
    FS.mount(IDBFS, {}, documents);
    addRunDependency("golmundo-documents");
    FS.syncfs(true, error => {
      if (error) console.warn("documents not read back: " + error);
      watchWrites();
      removeRunDependency("golmundo-documents");
    });
  });

  // A page about to be hidden may never come back: keep what is pending now.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") {
      retryAt = 0;
      host.sync();
    }
  });

  // One entry of our own on the history: the browser's back (the phone's back gesture) lands on
  // it as the back key, and the entry is put back for the next one.
  history.pushState({golmundo: true}, "");
  window.addEventListener("popstate", () => {
    history.pushState({golmundo: true}, "");
    if (Module._golmundo_back) Module._golmundo_back();
  });
})();
