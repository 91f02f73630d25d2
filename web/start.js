// Starts the app in the page: checks what the browser must have, registers the service worker
// that keeps the app's files for starts without network, and hands the app its options.
(function () {
  "use strict";
  const lines = {
    es: {missing: "Golmundo necesita un navegador con WebAssembly y WebGL.",
         failed: "Golmundo no pudo arrancar en este navegador.",
         closed: "Golmundo se cerró. Toca para abrirlo de nuevo."},
    en: {missing: "Golmundo needs a browser with WebAssembly and WebGL.",
         failed: "Golmundo could not start in this browser.",
         closed: "Golmundo has closed. Tap to open it again."},
    pt: {missing: "O Golmundo precisa de um navegador com WebAssembly e WebGL.",
         failed: "O Golmundo não conseguiu iniciar neste navegador.",
         closed: "O Golmundo foi fechado. Toque para abri-lo de novo."},
  };
  const text = lines[(navigator.language || "").slice(0, 2).toLowerCase()] || lines.en;
  const canvas = document.getElementById("canvas");

  function say(line) {
    const message = document.getElementById("message");
    message.textContent = line;
    message.hidden = false;
    canvas.style.display = "none";
  }

  function webglWorks() {
    try {
      const probe = document.createElement("canvas");
      return !!(window.WebGLRenderingContext && (probe.getContext("webgl") || probe.getContext("experimental-webgl")));
    } catch (e) {
      return false;
    }
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function" || !webglWorks()) {
    say(text.missing);
    return;
  }
  if ("serviceWorker" in navigator && window.isSecureContext)
    navigator.serviceWorker.register("sw.js").catch(e => console.warn("no copy for starts without network: " + e));

  // The browser tests set this before the page's scripts run: the build that runs scripts, its
  // flags and the script's text.
  const test = window.golmundoTest;
  const feed = new URL(".", location.href).href.replace(/\/$/, "");
  const agent = navigator.userAgent;
  const platform = /Android/i.test(agent) ? "android" : /iPhone|iPad|iPod/i.test(agent) ? "ios" : "desktop";
  const args = test ? test.args.slice() : ["--documents", "/documents", "--feed", feed, "--platform", platform];
  if (test && test.script !== undefined) args.push("--script", "/run/script.txt");

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [],
    golmundo: {
      env: test ? test.env : undefined,
      runEnded: function (code) {
        if (test) {
          window.golmundoEnded = code;
          return;
        }
        // The exit alert's yes: leave the page as a phone leaves the app.
        if (history.length > 2) {
          history.go(-2);
        } else {
          say(text.closed);
          document.body.addEventListener("click", () => location.reload(), {once: true});
        }
      },
    },
    onAbort: function () {
      say(text.failed);
    },
  };
  if (test && test.script !== undefined) {
    window.Module.preRun.push(function () {
      FS.mkdirTree("/run");
      FS.writeFile("/run/script.txt", test.script);
    });
  }

  const build = test ? "golmundo-test.js" : "golmundo.js";
  for (const file of ["golmundo-data.js", build]) {
    const script = document.createElement("script");
    script.src = file;
    script.async = false;
    script.onerror = () => say(text.failed);
    document.body.appendChild(script);
  }
})();
