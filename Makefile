# Front door of the project: each target installs what is missing, then builds with a preset.
JOBS ?= $(shell nproc)
SIGHTRUN_ARGS ?=

.PHONY: play test bench fuzz deps clean format

deps:
	@scripts/install-deps

play: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target sightrun
	scripts/play $(SIGHTRUN_ARGS)

test: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	scripts/bench

fuzz: deps
	scripts/fuzz

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
