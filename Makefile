# Front door of the project: each target installs what is missing, then builds with a preset.
JOBS ?= $(shell nproc)
SIGHTRUN_ARGS ?=
# Debian's own Python, which has the Debian packages the tools use (matplotlib for the report).
DEBIAN_PYTHON ?= /usr/bin/python3

.PHONY: play test check test-sanitizers test-bot test-package package test-web web web-build bench fuzz deps clean format
# The targets run one after another; the builds inside them use $(JOBS) jobs.
.NOTPARALLEL:

deps:
	@scripts/install-deps

play: deps
	scripts/configure release
	cmake --build --preset release -j $(JOBS) --target sightrun
	scripts/play $(SIGHTRUN_ARGS)

# The checks that take seconds come first, so that a formatting slip or an include against the
# layering fails before the builds; then every test under the sanitizers; then the bot's run over
# every level in a release build, the Debian package built from that build, unpacked and run;
# then the browser build, played in headless Chromium.
test: check test-sanitizers test-bot test-package test-web

check: deps
	scripts/check-format
	python3 scripts/check_layers_test.py
	python3 tools/tests/finish_view_test.py
	$(DEBIAN_PYTHON) tools/tests/analytics_report_test.py
	python3 tools/tests/levels_test.py
	scripts/check_layers.py
	scripts/check-content

test-sanitizers: deps
	scripts/configure asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

test-bot: deps
	JOBS=$(JOBS) scripts/test-bot

test-package: deps
	JOBS=$(JOBS) scripts/test-package

# The Debian package, from the release build: build/release/sightrun_<version>_amd64.deb.
package: deps
	JOBS=$(JOBS) scripts/package

test-web: deps
	JOBS=$(JOBS) scripts/test-web

# The browser version: built into build/web/site (the libraries it needs are built once and cached),
# then served on 127.0.0.1 until stopped.
web-build: deps
	JOBS=$(JOBS) scripts/web-build

web: web-build
	scripts/web-serve

bench: deps
	scripts/configure release
	cmake --build --preset release -j $(JOBS)
	scripts/bench

fuzz: deps
	scripts/fuzz

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
