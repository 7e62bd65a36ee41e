"use strict";
// The page around the program (cobalt.js, or cobalt-file.js from file://):
// shows the frames it scans out, takes keys and clicks for it, and shows the
// end screen as text. The
// program calls in through window.cobaltPage (page_bridge.cpp).
(function () {
    const stage = document.getElementById("stage");
    const screen = document.getElementById("screen");
    const endText = document.getElementById("end-text");
    const message = document.getElementById("message");
    const inspectToggle = document.getElementById("inspect-toggle");
    const inspector = document.getElementById("inspector");
    const inspectorView = document.getElementById("inspector-view");

    function setState(state) {
        document.body.dataset.state = state;
    }

    function showLine(text) {
        message.textContent = text;
        message.hidden = false;
        stage.hidden = true;
        endText.hidden = true;
        setState("error");
    }

    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
        showLine("Cobalt needs a browser with WebAssembly.");
        return;
    }

    // KeyboardEvent.code as USB usages, the numbering of SDL's scancodes,
    // which the program's key mapping reads.
    const USB_USAGES = { Enter: 40, Escape: 41, Backspace: 42, Tab: 43, Space: 44, Minus: 45, Equal: 46,
        BracketLeft: 47, BracketRight: 48, Backslash: 49, IntlHash: 50, Semicolon: 51, Quote: 52,
        Backquote: 53, Comma: 54, Period: 55, Slash: 56, Insert: 73, Home: 74, PageUp: 75, Delete: 76,
        End: 77, PageDown: 78, ArrowRight: 79, ArrowLeft: 80, ArrowDown: 81, ArrowUp: 82,
        NumpadDivide: 84, NumpadMultiply: 85, NumpadSubtract: 86, NumpadAdd: 87, NumpadEnter: 88,
        Numpad1: 89, Numpad2: 90, Numpad3: 91, Numpad4: 92, Numpad5: 93, Numpad6: 94, Numpad7: 95,
        Numpad8: 96, Numpad9: 97, Numpad0: 98, NumpadDecimal: 99, IntlBackslash: 100 };
    for (let letter = 0; letter < 26; ++letter) {
        USB_USAGES["Key" + String.fromCharCode(65 + letter)] = 4 + letter;
    }
    for (let digit = 1; digit <= 10; ++digit) {
        USB_USAGES["Digit" + (digit % 10)] = 29 + digit;
    }
    const ENTER_USAGE = USB_USAGES.Enter;
    // The modifier bits that page_next_key() reads.
    const SHIFT = 0x0001;
    const NUM_LOCK = 0x1000;
    const CAPS_LOCK = 0x2000;
    // The packing that page_next_key() reads.
    const USAGE_BITS = 10;
    const REPEAT_BIT = 1 << 26;

    const keys = [];

    // Frame log for tests and measurements: scanned-out frame numbers with
    // the page's time and the red component of palette entry 0 (black in
    // the show, raised by the flash); the frames each key came after; and
    // when the first frame reached the canvas.
    const log = { frames: [], keys: [], presented: 0, firstFrameTime: null, firstPresentTime: null,
        inspectorViews: 0 };
    const LOG_LIMIT = 1 << 15;

    let latest = null;  // the frame to present: where its pixels and palette lie
    let stopped = false;

    const nativeCanvas = document.createElement("canvas");
    const nativeContext = nativeCanvas.getContext("2d");
    const screenContext = screen.getContext("2d", { alpha: false });
    let imageData = null;
    let screenPixels = { width: 0, height: 0 };

    function toggleFullScreen() {
        const request = document.fullscreenElement ? document.exitFullscreen() : stage.requestFullscreen();
        // A browser may refuse (no user gesture, a frame without the
        // permission); the show goes on as it was.
        if (request) {
            request.catch(() => {});
        }
    }

    function browserKeeps(event) {
        return event.ctrlKey || event.altKey || event.metaKey || /^F\d+$/.test(event.code);
    }

    // The inspector's panel (page_inspector.cpp draws into it). Its control
    // shows for a moment after the pointer moves, so that nothing but the
    // show is on the screen while it plays.
    const CONTROL_SHOWN_MS = 3000;
    let controlTimer = null;
    let pickedEntry = -1;
    const inspectorContext = inspectorView.getContext("2d", { alpha: false });

    function exported(name) {
        return window.Module && typeof Module[name] === "function" ? Module[name] : null;
    }

    function setInspectorOpen(open) {
        inspector.hidden = !open;
        document.body.classList.toggle("inspecting", open);
        inspectToggle.setAttribute("aria-expanded", String(open));
        // The program looks at inspectorOpen() at each frame; a stopped run
        // has no more frames, so its last view is drawn again here.
        const redraw = exported("_cobalt_inspector_redraw");
        if (open && redraw) {
            redraw();
        }
    }

    function toggleInspector() {
        setInspectorOpen(inspector.hidden);
    }

    function showControl() {
        document.body.classList.add("pointer-active");
        clearTimeout(controlTimer);
        controlTimer = setTimeout(() => document.body.classList.remove("pointer-active"), CONTROL_SHOWN_MS);
    }
    window.addEventListener("pointermove", showControl);
    window.addEventListener("pointerdown", showControl);
    inspectToggle.addEventListener("click", () => {
        toggleInspector();
        // Keys go to the show, not to the control.
        inspectToggle.blur();
    });

    // The DAC entry under the pointer or the finger, spelled out in the view.
    function pickAt(event) {
        const entryAt = exported("_cobalt_inspector_entry_at");
        const pick = exported("_cobalt_inspector_pick");
        const box = inspectorView.getBoundingClientRect();
        if (!entryAt || !pick || box.width === 0 || box.height === 0) {
            return;
        }
        const x = Math.floor((event.clientX - box.left) * inspectorView.width / box.width);
        const y = Math.floor((event.clientY - box.top) * inspectorView.height / box.height);
        const entry = entryAt(x, y);
        // A tap off the palette keeps the entry picked last.
        if (entry !== pickedEntry && (entry >= 0 || event.pointerType === "mouse")) {
            pickedEntry = entry;
            pick(entry);
        }
    }
    inspectorView.addEventListener("pointermove", pickAt);
    inspectorView.addEventListener("pointerdown", pickAt);

    window.addEventListener("keydown", (event) => {
        if (event.ctrlKey && !event.altKey && !event.metaKey && event.code === "F12") {
            event.preventDefault();
            if (!event.repeat) {
                toggleInspector();
            }
            return;
        }
        if (event.altKey && !event.ctrlKey && !event.metaKey && (event.code === "Enter" || event.code === "NumpadEnter")) {
            event.preventDefault();
            if (!event.repeat) {
                toggleFullScreen();
            }
            return;
        }
        const usage = USB_USAGES[event.code];
        if (usage === undefined || browserKeeps(event) || stopped) {
            return;
        }
        event.preventDefault();
        let modifiers = event.shiftKey ? SHIFT : 0;
        if (event.getModifierState("NumLock")) {
            modifiers |= NUM_LOCK;
        }
        if (event.getModifierState("CapsLock")) {
            modifiers |= CAPS_LOCK;
        }
        keys.push(usage | (modifiers << USAGE_BITS) | (event.repeat ? REPEAT_BIT : 0));
        logKey();
    });

    // A click or a tap is a key (Enter), once it is clear that no second
    // click makes it a double click, which toggles full screen instead.
    const DOUBLE_CLICK_MS = 300;
    let pendingClick = null;
    screen.addEventListener("click", (event) => {
        if (event.detail > 1 || stopped) {
            return;
        }
        pendingClick = setTimeout(() => {
            pendingClick = null;
            keys.push(ENTER_USAGE);
            logKey();
        }, DOUBLE_CLICK_MS);
    });
    screen.addEventListener("dblclick", () => {
        clearTimeout(pendingClick);
        pendingClick = null;
        toggleFullScreen();
    });

    function logKey() {
        const last = log.frames[log.frames.length - 1];
        log.keys.push({ time: performance.now(), afterFrame: last ? last[0] : 0 });
    }

    function fitScreen(entry) {
        const box = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
        const width = box ? box.inlineSize : Math.round(entry.contentRect.width * devicePixelRatio);
        const height = box ? box.blockSize : Math.round(entry.contentRect.height * devicePixelRatio);
        screenPixels = { width: width, height: height };
        if (latest && !stopped) {
            latest.shown = false;
        }
    }
    new ResizeObserver((entries) => fitScreen(entries[entries.length - 1])).observe(screen);

    function paintNative(heap, width, height, pixels, palette) {
        if (nativeCanvas.width !== width || nativeCanvas.height !== height || !imageData) {
            nativeCanvas.width = width;
            nativeCanvas.height = height;
            imageData = new ImageData(width, height);
        }
        const rgba = new Uint32Array(imageData.data.buffer);
        const colours = new Uint32Array(256);
        for (let entry = 0; entry < 256; ++entry) {
            const at = palette + entry * 3;
            colours[entry] = 0xff000000 | (heap[at + 2] << 16) | (heap[at + 1] << 8) | heap[at];
        }
        const indices = heap.subarray(pixels, pixels + width * height);
        for (let i = 0; i < indices.length; ++i) {
            rgba[i] = colours[indices[i]];
        }
        nativeContext.putImageData(imageData, 0, 0);
    }

    // As in the window: the frame enlarged by whole multiples with nearest
    // neighbour into the canvas; the browser then smooths the canvas to its
    // 4:3 area (page.css), on the GPU where there is one.
    function presentScaled() {
        if (screenPixels.width === 0 || screenPixels.height === 0) {
            return;
        }
        const sharpWidth = nativeCanvas.width * Math.max(1, Math.floor(screenPixels.width / nativeCanvas.width));
        const sharpHeight = nativeCanvas.height * Math.max(1, Math.floor(screenPixels.height / nativeCanvas.height));
        if (screen.width !== sharpWidth || screen.height !== sharpHeight) {
            screen.width = sharpWidth;
            screen.height = sharpHeight;
        }
        screenContext.imageSmoothingEnabled = false;
        screenContext.drawImage(nativeCanvas, 0, 0, sharpWidth, sharpHeight);
    }

    function present() {
        if (stopped) {
            return;
        }
        requestAnimationFrame(present);
        if (!latest || latest.shown) {
            return;
        }
        paintNative(latest.heap, latest.width, latest.height, latest.pixels, latest.palette);
        presentScaled();
        latest.shown = true;
        log.presented += 1;
        if (log.firstPresentTime === null) {
            log.firstPresentTime = performance.now();
        }
    }
    requestAnimationFrame(present);

    window.cobaltPage = {
        log: log,
        frameScannedOut(heap, number, textMode, width, height, pixels, palette) {
            const now = performance.now();
            if (log.firstFrameTime === null) {
                log.firstFrameTime = now;
            }
            if (log.frames.length >= LOG_LIMIT) {
                log.frames.splice(0, LOG_LIMIT / 2);
            }
            log.frames.push([number, now, heap[palette]]);
            latest = { heap: heap, width: width, height: height, pixels: pixels, palette: palette, shown: false };
        },
        stoppedAt(heap, number, width, height, pixels, palette) {
            stopped = true;
            // Straight into the canvas, one canvas pixel per adapter pixel,
            // so that reading it back gives the frame's colours exactly.
            paintNative(heap, width, height, pixels, palette);
            screen.width = width;
            screen.height = height;
            screenContext.putImageData(imageData, 0, 0);
            log.stoppedAt = number;
            setState("stopped");
        },
        nextKey() {
            return keys.length > 0 ? keys.shift() : -1;
        },
        visible() {
            return !document.hidden;
        },
        showStarted() {
            endText.hidden = true;
            window.scrollTo(0, 0);
            setState("playing");
        },
        showEndText(html) {
            endText.innerHTML = html;
            endText.hidden = false;
            setState("ended");
        },
        setIcon(heap, pixels, size) {
            const icon = document.createElement("canvas");
            icon.width = size;
            icon.height = size;
            const data = new ImageData(new Uint8ClampedArray(heap.slice(pixels, pixels + size * size * 4).buffer), size, size);
            icon.getContext("2d").putImageData(data, 0, 0);
            document.querySelector("link[rel=icon]").href = icon.toDataURL("image/png");
        },
        openInspector() {
            setInspectorOpen(true);
        },
        inspectorOpen() {
            return !inspector.hidden;
        },
        inspectorView(heap, rgba, width, height) {
            if (inspectorView.width !== width || inspectorView.height !== height) {
                inspectorView.width = width;
                inspectorView.height = height;
            }
            const pixels = new Uint8ClampedArray(heap.buffer, rgba, width * height * 4);
            inspectorContext.putImageData(new ImageData(pixels.slice(), width, height), 0, 0);
            log.inspectorViews += 1;
        },
        showError(text) {
            showLine("Cobalt: " + text);
        },
    };

    window.Module = {
        arguments: [location.search],
        print: (text) => console.log(text),
        printErr: (text) => console.log(text),
        onAbort: (what) => showLine("Cobalt stopped: " + what),
    };
    // From file:// the browser fetches no files, so the program comes with
    // its WebAssembly embedded; served, the two load as they are, smaller.
    const program = document.createElement("script");
    program.src = location.protocol === "file:" ? "cobalt-file.js" : "cobalt.js";
    program.onerror = () => showLine(`Cobalt could not load its program, ${program.getAttribute("src")}.`);
    document.body.appendChild(program);
})();
